// The wireless dongle scripted at its HID link, on a clock of the test's: configuration, channel
// hopping, beacons as targets, the join and its acceptance, resets, the joined link, and the write
// thread's end when the dongle stops answering.
#include "io/wireless_dongle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "io/checksums.h"
#include "io/link_packet.h"
#include "io/screen_count.h"
#include "io/usb_hid.h"
#include "io/wireless_dongle_sim.h"

namespace {

using TFrame = std::vector<uint8_t>;

uint32_t FakeNow = 0;
uint32_t FakeClock() { return FakeNow; }

// A link that keeps what the dongle wrote.
class CScriptedHid : public CusbHid {
 public:
  bool write(const unsigned char* data, long length) override {
    std::lock_guard<std::mutex> held(lock);
    if (failWrites) return false;
    written.emplace_back(data, data + length);
    return true;
  }
  size_t Count() {
    std::lock_guard<std::mutex> held(lock);
    return written.size();
  }
  std::mutex lock;
  std::vector<TFrame> written;
  bool failWrites = false;
};

TFrame Frame(std::initializer_list<uint8_t> head) {
  TFrame f(kRFFrameBytes, 0);
  std::copy(head.begin(), head.end(), f.begin());
  return f;
}

TFrame Beacon(const std::wstring& name, uint8_t joinId, uint8_t type = 0x88) {
  TFrame f = Frame({3, type, joinId});
  for (size_t i = 0; i < name.size(); ++i) {
    f[3 + 2 * i] = uint8_t(name[i] >> 8);
    f[4 + 2 * i] = uint8_t(name[i]);
  }
  return f;
}

struct CRecordingListener : CIOListener {
  std::vector<long> states;
  void IORFEvent(CIOObject*, long state) override { states.push_back(state); }
};

class WirelessDongle : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeNow = 1000;
    manager.AddListener(&listener);
    usb = new CScriptedHid();
    dongle = std::make_unique<CIOObjectRFDongle>(usb, &manager, false, FakeClock);
    manager.AddObject(dongle.get());
  }
  void TearDown() override {
    manager.MoveToSuspendedIfNeeded2(dongle.get());
    dongle.reset();
    manager.RemoveListener(&listener);
  }

  // Delivers a report as the link's reader does; answers the frames written in answer.
  std::vector<TFrame> Receive(TFrame frame) {
    const size_t before = usb->Count();
    {
      std::lock_guard<CCriticalSection> io(manager.Lock());
      usb->Deliver(frame.data(), long(frame.size()));
    }
    return Since(before);
  }
  // The write thread's pass at the time.
  std::vector<TFrame> At(uint32_t now) {
    FakeNow = now;
    const size_t before = usb->Count();
    dongle->RunTimers();
    return Since(before);
  }
  std::vector<TFrame> Since(size_t before) {
    std::lock_guard<std::mutex> held(usb->lock);
    return std::vector<TFrame>(usb->written.begin() + long(before), usb->written.end());
  }
  // Answers each configuration frame as a dongle does, until none is left unanswered.
  void AnswerConfiguration(std::vector<TFrame> frames) {
    for (size_t i = 0; i < frames.size(); ++i) {
      const TFrame& f = frames[i];
      std::vector<TFrame> more;
      if (f[0] == 0x85) {
        TFrame id = Frame({0x85, 0});
        std::memcpy(id.data() + 2, "Dongle 2.1", 10);
        more = Receive(id);
      } else if (f[0] == 0x81 || f[0] == 0x82) {
        more = Receive(Frame({f[0], 0, f[1]}));
      }
      frames.insert(frames.end(), more.begin(), more.end());
    }
  }
  // A configured dongle, not joined.
  void Configure() { AnswerConfiguration(At(FakeNow)); }
  std::wstring Adapter() {
    uint16_t text[64];
    return manager.AdapterText(text, 64) ? std::wstring(text, text + std::char_traits<uint16_t>::length(text))
                                         : L"(none)";
  }
  void Choose(const wchar_t* name) {
    CIOConnectionTarget target{};
    target.kind = int32_t(kWirelessLinkKind);
    target.owner = dongle.get();
    std::wcsncpy(target.name, name, 31);
    manager.ConnectTo(&target);
  }
  // Chooses the network and has its beacon heard at a multiple of 8 ms; the connection packet
  // it sent.
  TFrame Join(const wchar_t* name, uint8_t joinId) {
    Choose(name);
    Configure();
    FakeNow = (FakeNow + 8) / 8 * 8;
    const std::vector<TFrame> sent = Receive(Beacon(name, joinId));
    EXPECT_FALSE(sent.empty());
    AnswerConfiguration(sent);
    return sent.empty() ? TFrame() : sent[0];
  }
  // The acceptance of the calculator whose beacon (source 3) was heard, or of another source.
  TFrame Acceptance(const TFrame& connection, uint8_t peer, uint8_t source = 3) {
    TFrame f = connection;
    f[0] = source;
    f[1] = 0x89;
    f[2] = peer;
    return f;
  }

  CIOManager manager;
  CRecordingListener listener;
  CScriptedHid* usb = nullptr;
  std::unique_ptr<CIOObjectRFDongle> dongle;
};

TEST_F(WirelessDongle, AsksIdentificationThenSelectsChannelAndPeerAddress) {
  EXPECT_EQ(Adapter(), L"(none)");
  std::vector<TFrame> sent = At(1000);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Frame({0x85}));
  TFrame id = Frame({0x85, 0});
  std::memcpy(id.data() + 2, "Dongle 2.1", 10);
  sent = Receive(id);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Frame({0x81, 0}));
  EXPECT_EQ(Adapter(), L"Dongle 2.1");
  sent = Receive(Frame({0x81, 0, 0}));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Frame({0x82, 0}));
  EXPECT_TRUE(Receive(Frame({0x82, 0, 0})).empty());
  EXPECT_EQ(dongle->Channel(), 0u);
  EXPECT_EQ(dongle->PeerAddress(), 0u);
  EXPECT_EQ(dongle->Unanswered(), 0u);
  // A confirmation of another channel confirms nothing.
  EXPECT_TRUE(At(1010).empty());
}

// Without the chosen network's beacon the dongle hops every 230 ms: 10, 20, ... 90, then 0, and
// goes on hopping: the dongle's answers keep the writer's count of unanswered frames at 0.
TEST_F(WirelessDongle, HopsOverTheChannelsEvery230Ms) {
  Configure();
  std::vector<uint8_t> channels;
  uint32_t t = 1000;
  for (int hop = 0; hop < 30; ++hop) {
    EXPECT_TRUE(At(t + CIOObjectRFDongle::kHopMs - 1).empty()) << "before the hop " << hop;
    t += CIOObjectRFDongle::kHopMs;
    const std::vector<TFrame> sent = At(t);
    ASSERT_FALSE(sent.empty()) << hop;
    EXPECT_EQ(sent[0][0], 0x81);
    channels.push_back(sent[0][1]);
    AnswerConfiguration(sent);
  }
  channels.resize(10);
  EXPECT_EQ(channels, (std::vector<uint8_t>{10, 20, 30, 40, 50, 60, 70, 80, 90, 0}));
  EXPECT_FALSE(dongle->Closing());
  EXPECT_EQ(dongle->Unanswered(), 0u);
}

// A beacon of another network becomes a target (with its channel band and flag) and the dongle
// hops on at once.
TEST_F(WirelessDongle, BeaconsBecomeTargetsAndAnotherNetworksHopsOn) {
  Configure();
  FakeNow = 1100;
  const std::vector<TFrame> sent = Receive(Beacon(L"Room 12", 7, 0xA8));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Frame({0x81, 10}));
  const std::vector<CIOConnectionTarget> targets = manager.Targets();
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_STREQ(targets[0].name, L"Room 12");
  EXPECT_EQ(targets[0].kind, kWirelessLinkKind);
  EXPECT_EQ(targets[0].owner, dongle.get());
  EXPECT_EQ(targets[0].expiry, 1100u + CIOObjectRFDongle::kTargetMs);
  EXPECT_EQ(targets[0].address[8], 1) << "the beacon's flag";
}

// The chosen network's beacon at a multiple of 8 ms sends the connection packet in that step; at
// another time it is sent when the join's slot comes.
TEST_F(WirelessDongle, ChosenBeaconJoinsAtOnceOnlyOnA8MsSlot) {
  Choose(L"Room 12");
  Configure();
  FakeNow = 1200;
  std::vector<TFrame> sent = Receive(Beacon(L"Room 12", 9));
  ASSERT_GE(sent.size(), 1u);
  EXPECT_EQ(sent[0][0], 0xC9);
  EXPECT_EQ(sent[0][2], 9);
  TFrame expected(kRFFrameBytes);
  RFConnectionPacket(9, expected.data());
  EXPECT_EQ(sent[0], expected);
  EXPECT_EQ(expected[3], crc8(expected.data() + 4, 40));
  EXPECT_EQ(expected[5] << 8 | expected[6], int(kRFVendorId));
  EXPECT_EQ(expected[11], 32);
  ASSERT_EQ(sent.size(), 2u) << "the join id is selected as the peer address next";
  EXPECT_EQ(sent[1], Frame({0x82, 9}));

  dongle->ConnectTo(nullptr);
  Choose(L"Room 12");
  Configure();
  FakeNow = 1203;
  EXPECT_TRUE(Receive(Beacon(L"Room 12", 9)).empty());
  EXPECT_TRUE(At(1205).empty());
  sent = At(1206);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0][0], 0xC9);
}

TEST_F(WirelessDongle, AnotherHostsConnectionDropsThePendingJoin) {
  Choose(L"Room 12");
  Configure();
  FakeNow = 1203;
  EXPECT_TRUE(Receive(Beacon(L"Room 12", 9)).empty());
  const std::vector<TFrame> sent = Receive(Frame({3, 0xC9, 9}));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Frame({0x81, 10})) << "hops on";
  for (uint32_t t = 1204; t < 1300; t += 10)
    for (const TFrame& f : At(t)) EXPECT_NE(f[0], 0xC9);
}

TEST_F(WirelessDongle, AcceptedJoinLinksAndNamesTheNetwork) {
  const TFrame connection = Join(L"Room 12", 9);
  ASSERT_EQ(connection[0], 0xC9);
  Incdifpngcount();
  const std::vector<TFrame> sent = Receive(Acceptance(connection, 9));
  EXPECT_EQ(Difpngcount(), 0) << "the joined calculator's first screen is a whole one";
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Frame({0x89, 9}));
  EXPECT_EQ(dongle->LinkState(), 1);
  EXPECT_TRUE(dongle->HasPeer());
  EXPECT_EQ(listener.states.back(), 1);
  uint16_t name[32];
  ASSERT_TRUE(manager.WiFissid(name, 32));
  EXPECT_EQ(std::wstring(name, name + 7), L"Room 12");
  // The dongle's answer to the confirmation ends the wait; the calculator's status then opens
  // the link's window, and a queued message goes out.
  EXPECT_TRUE(Receive(Frame({0x89, 0})).empty());
  EXPECT_EQ(dongle->LinkState(), 1);
  const uint8_t packet[] = {kPacketChat, 3, 0, 0, 0, 2, 'h', 'i'};
  ASSERT_TRUE(dongle->EndPoint()->PostMessage(TIOMessage::Copy(packet, sizeof packet)));
  TFrame status = Frame({9, kRFStatusType});
  status[2] = crc8(status.data() + 3, size_t(kRFFrameBytes - 3));
  const std::vector<TFrame> frames = Receive(status);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0][0], 0) << "frame 0";
  EXPECT_EQ(frames[0][1], 9) << "to the peer";
  EXPECT_EQ(std::memcmp(frames[0].data() + 8, packet, sizeof packet), 0);
}

// The acceptance must echo bytes 3-43 of the connection packet; any difference there resets the
// dongle (it asks for its identification again and scans from channel 0), one after them does not.
TEST_F(WirelessDongle, AcceptanceEchoingAnythingElseResets) {
  for (long k : {3L, 4L, 11L, 12L, 30L, 43L, 44L}) {
    SCOPED_TRACE(k);
    const TFrame connection = Join(L"Room 12", 9);
    TFrame accept = Acceptance(connection, 9);
    accept[size_t(k)] ^= 0x01;
    const std::vector<TFrame> sent = Receive(accept);
    ASSERT_FALSE(sent.empty());
    if (k == 44) {
      EXPECT_EQ(sent[0], Frame({0x89, 9}));
      EXPECT_EQ(dongle->LinkState(), 1);
    } else {
      EXPECT_EQ(sent[0], Frame({0x85}));
      EXPECT_EQ(dongle->LinkState(), 0);
      EXPECT_EQ(dongle->Channel(), CIOObjectRFDongle::kUnconfirmed);
      EXPECT_EQ(Adapter(), L"(none)");
    }
    dongle->ConnectTo(nullptr);
  }
  // The right echo from another peer address resets too.
  const TFrame connection = Join(L"Room 12", 9);
  EXPECT_EQ(Receive(Acceptance(connection, 10))[0], Frame({0x85}));
}

TEST_F(WirelessDongle, AnAcceptanceCountsOnlyForAJoinSentAndFromItsCalculator) {
  // No network chosen, no join sent: the connection packet and the peer address are all zeros,
  // and an acceptance of zeros joins nothing.
  Configure();
  Receive(Frame({0, 0x89}));
  EXPECT_EQ(dongle->LinkState(), 0);
  Receive(Frame({0, 0xC9}));
  EXPECT_EQ(dongle->LinkState(), 0);
  EXPECT_FALSE(dongle->HasPeer());
  // A join sent to the calculator of source 3: another source's acceptance does not join.
  TFrame connection = Join(L"Room 12", 9);
  Receive(Acceptance(connection, 9, 5));
  EXPECT_EQ(dongle->LinkState(), 0);
  dongle->ConnectTo(nullptr);
  connection = Join(L"Room 12", 9);
  Receive(Acceptance(connection, 9));
  EXPECT_EQ(dongle->LinkState(), 1) << "the calculator asked accepts";
  // Once joined, the join waits no more: the acceptance again ends the link as a connection frame.
  Receive(Frame({0x89, 0}));
  Receive(Acceptance(connection, 9));
  EXPECT_EQ(dongle->LinkState(), 0);
}

TEST_F(WirelessDongle, DongleResetAnswerResets) {
  Configure();
  AnswerConfiguration(At(1000 + CIOObjectRFDongle::kHopMs));
  ASSERT_EQ(dongle->Channel(), 10u);
  TFrame reset = Frame({0x85, 0, 'R'});
  const std::vector<TFrame> sent = Receive(reset);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Frame({0x85}));
  EXPECT_EQ(dongle->Channel(), CIOObjectRFDongle::kUnconfirmed);
}

// Joined, the calculator leaving, its silence past the time-out, a beacon or a connection frame
// reset the dongle; the link breaking resets it too.
TEST_F(WirelessDongle, JoinedLinkEndsOnLeavingSilenceOrBeacon) {
  const struct {
    const char* what;
    TFrame frame;
    uint32_t after;
  } cases[] = {
      {"left", Frame({9, 0x8A}), 0},
      {"beacon", Beacon(L"Room 12", 9), 0},
      {"connection", Frame({9, 0xC9, 9}), 0},
      {"silence", {}, CIOObjectRFDongle::kJoinedMs},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TFrame connection = Join(L"Room 12", 9);
    Receive(Acceptance(connection, 9));
    Receive(Frame({0x89, 0}));
    ASSERT_EQ(dongle->LinkState(), 1);
    if (c.frame.empty()) {
      EXPECT_TRUE(At(FakeNow + c.after - 1).empty());
      EXPECT_EQ(dongle->LinkState(), 1);
      At(FakeNow + 1);
    } else {
      Receive(c.frame);
    }
    EXPECT_EQ(dongle->LinkState(), 0);
    EXPECT_EQ(listener.states.back(), 0);
    dongle->ConnectTo(nullptr);
  }
}

// A frame from the calculator gives it 2000 ms more plus the extra seconds its statuses ask for.
TEST_F(WirelessDongle, CalculatorFramesKeepTheLinkAlive) {
  const TFrame connection = Join(L"Room 12", 9);
  Receive(Acceptance(connection, 9));
  Receive(Frame({0x89, 0}));
  TFrame status = Frame({9, kRFStatusType, 0, 0, 0, 0, 0x02});
  status[2] = crc8(status.data() + 3, size_t(kRFFrameBytes - 3));
  Receive(status);
  const uint32_t heard = FakeNow;
  Receive(status);  // the extra seconds known now
  At(heard + 3999);
  EXPECT_EQ(dongle->LinkState(), 1);
  At(heard + 4000);
  EXPECT_EQ(dongle->LinkState(), 0);
}

// A dongle that never answers: the writer stops after more than 20 unanswered frames.
TEST_F(WirelessDongle, WriterEndsAfterMoreThan20UnansweredFrames) {
  bool running = true;
  uint32_t t = 1000;
  for (int pass = 0; pass < 200 && running; ++pass, t += CIOObjectRFDongle::kControlMs) {
    FakeNow = t;
    running = dongle->RunTimers();
  }
  EXPECT_FALSE(running);
  EXPECT_EQ(usb->Count(), CIOObjectRFDongle::kUnansweredLimit + 1);
  EXPECT_TRUE(dongle->Closing());
}

TEST(WirelessDongleThread, WriterThreadEndsWhenTheDongleNeverAnswers) {
  CIOManager manager;
  auto* usb = new CScriptedHid();
  CIOObjectRFDongle dongle(usb, &manager, true);
  for (int i = 0; i < 500 && !dongle.Closing(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(dongle.Closing());
  EXPECT_EQ(usb->Count(), CIOObjectRFDongle::kUnansweredLimit + 1);
}

TEST(WirelessDongleThread, WrongReportSizeOrRemovalOrFailedWriteCloses) {
  CIOManager manager;
  auto* small = new CScriptedHid();
  small->inputReportSize = 32;
  EXPECT_TRUE(CIOObjectRFDongle(small, &manager, false).Closing());

  auto* removed = new CScriptedHid();
  CIOObjectRFDongle gone(removed, &manager, false);
  {
    std::lock_guard<CCriticalSection> io(manager.Lock());
    removed->Deliver(nullptr, 0);
  }
  EXPECT_TRUE(gone.Closing());

  auto* failing = new CScriptedHid();
  failing->failWrites = true;
  CIOObjectRFDongle broken(failing, &manager, false);
  EXPECT_FALSE(broken.RunTimers());
  EXPECT_TRUE(broken.Closing());
}

// The transport table opens a dongle for its device id.
TEST(WirelessDongleTable, DongleDeviceBecomesAWirelessTransport) {
  bool found = false;
  for (const TUsbTransportRow& row : usbhid::TransportTable())
    if (row.vendorId == kRFVendorId && row.productId == kRFDongleProductId) {
      found = true;
      auto* usb = new CScriptedHid();
      CIOObject* object = row.create(usb);
      ASSERT_NE(object, nullptr);
      EXPECT_EQ(object->Kind(), kWirelessLinkKind);
      object->Close();
      delete object;
    }
  EXPECT_TRUE(found);
}

TEST(WirelessDongleSim, SettingNamesUpToFourNetworks) {
  const struct {
    const char* text;
    std::vector<std::wstring> networks;
  } cases[] = {{"Room A", {L"Room A"}},
               {"Room A,Lab 3", {L"Room A", L"Lab 3"}},
               {"a,b,c,d", {L"a", L"b", L"c", L"d"}},
               {"a,b,c,d,e", {}},
               {"", {}},
               {"a,,b", {}},
               {"0123456789012345678901234567890", {}}};
  for (const auto& c : cases) {
    std::vector<std::wstring> networks;
    EXPECT_EQ(ParseDongleSetting(c.text, networks), !c.networks.empty()) << c.text;
    if (!c.networks.empty()) {
      EXPECT_EQ(networks, c.networks) << c.text;
    }
  }
}

// The dongle over the simulated one: both networks heard, the chosen one joined, and a message
// drawn out by the simulated calculator's statuses while the link stays up.
TEST(WirelessDongleSim, DongleHearsJoinsAndSendsOverTheSimulatedOne) {
  CIOManager manager;
  auto* sim = new CWirelessDongleSim({L"Room A", L"Room B"});
  FakeNow = 1000;
  CIOObjectRFDongle dongle(sim, &manager, false, FakeClock);
  manager.AddObject(&dongle);
  CIOConnectionTarget target{};
  target.kind = int32_t(kWirelessLinkKind);
  target.owner = &dongle;
  std::wcsncpy(target.name, L"Room B", 31);
  manager.ConnectTo(&target);
  auto run = [&](uint32_t ms, auto until) {
    for (uint32_t end = FakeNow + ms; FakeNow < end && !until(); ++FakeNow) {
      sim->Tick(FakeNow);
      dongle.RunTimers();
    }
  };
  run(10000, [&] { return dongle.LinkState() == 1; });
  ASSERT_EQ(dongle.LinkState(), 1);
  EXPECT_EQ(sim->Joined(), 2);
  std::vector<std::wstring> heard;
  for (const CIOConnectionTarget& t : manager.Targets()) heard.emplace_back(t.name);
  EXPECT_NE(std::find(heard.begin(), heard.end(), L"Room A"), heard.end());
  EXPECT_NE(std::find(heard.begin(), heard.end(), L"Room B"), heard.end());
  std::vector<uint8_t> packet(1000, 0x42);
  packet[0] = kPacketFile;
  packet[1] = 3;
  WriteBigEndian32(packet.data() + 2, uint32_t(packet.size() - kPacketHeadBytes));
  {
    std::lock_guard<CCriticalSection> io(manager.Lock());
    ASSERT_TRUE(dongle.EndPoint()->PostMessage(TIOMessage::Copy(packet.data(), long(packet.size()))));
  }
  run(5000, [&] { return dongle.EndPoint()->SendQueueCount() == 0; });
  EXPECT_EQ(dongle.EndPoint()->SendQueueCount(), 0);
  EXPECT_GE(sim->FramesReceived(), 17u);
  run(5000, [] { return false; });
  EXPECT_EQ(dongle.LinkState(), 1) << "the statuses keep the link";
  manager.MoveToSuspendedIfNeeded2(&dongle);
}

}  // namespace
