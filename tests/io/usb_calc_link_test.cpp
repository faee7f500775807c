// The calculator's USB link over a loopback pair of HID links on a fake clock: identification and
// the mode it picks, the three report protocols carrying packets both ways, sequence faults, and
// acknowledgements that would move the writer past its message.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "io/io_manager.h"
#include "io/link_packet.h"
#include "io/usb_calc_link.h"
#include "tests/support/hid_loopback.h"

namespace {

using TReport = CHidLoopbackEnd::TReport;

std::atomic<uint32_t> FakeNow{100000};
uint32_t FakeClock() { return FakeNow.load(); }

// The information record a calculator answers with: its name, build and identification.
std::vector<uint8_t> InformationRecord(const wchar_t* name, uint32_t build, const char* identification) {
  std::vector<uint8_t> bytes(kCalcInfoBytes, 0);
  bytes[0] = kPacketInformation;
  bytes[1] = 1;
  WriteBigEndian32(bytes.data() + 2, uint32_t(kCalcInfoBytes - kPacketHeadBytes));
  for (long i = 0; name[i] != 0 && i < 31; ++i) bytes[size_t(6 + 2 * i)] = uint8_t(name[i]);
  WriteLittleEndian32(bytes.data() + TCalcInfoExtended::kBuildOffset, build);
  std::strncpy(reinterpret_cast<char*>(bytes.data() + TCalcInfoExtended::kIdentificationOffset), identification, 15);
  return bytes;
}

// A chat packet of count payload bytes in a recognisable pattern.
std::vector<uint8_t> Packet(uint32_t count, uint8_t seed) {
  std::vector<uint8_t> bytes(kPacketHeadBytes + count);
  bytes[0] = kPacketChat;
  bytes[1] = 1;
  WriteBigEndian32(bytes.data() + 2, count);
  for (size_t i = kPacketHeadBytes; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 31 + seed);
  return bytes;
}

// One side's listener: answers information requests with its record, keeps every other packet.
struct CSide : CIOListener {
  CIOManager manager;
  std::vector<uint8_t> record;
  std::mutex lock;
  std::vector<std::vector<uint8_t>> packets;
  explicit CSide(uint32_t build, const wchar_t* name = L"Pocket") : record(InformationRecord(name, build, "KS0042")) {
    manager.AddListener(this);
  }
  ~CSide() override { manager.close(); }
  bool IOEvent(CIOEndPoint* from, TIOMessage*& message) override {
    if (message->Type() == kPacketInformation && message->size < kCalcInfoBytes) {
      from->PostMessage(TIOMessage::Copy(record.data(), long(record.size())));
      return true;
    }
    std::lock_guard<std::mutex> held(lock);
    packets.emplace_back(message->data, message->data + message->size);
    return true;
  }
  long Count() {
    std::lock_guard<std::mutex> held(lock);
    return long(packets.size());
  }
};

CIOObjectClientHID::TOptions Stepped(CIOManager& manager, bool server) {
  CIOObjectClientHID::TOptions options;
  options.server = server;
  options.thread = false;
  options.manager = &manager;
  options.clock = FakeClock;
  return options;
}

// A host link whose device the test plays: the host's end belongs to the link, the device's end
// to the test.
struct THostAndDevice {
  CSide side{13011};
  CHidLoopbackEnd* hostEnd = new CHidLoopbackEnd(&side.manager);
  std::unique_ptr<CHidLoopbackEnd> device = std::make_unique<CHidLoopbackEnd>();
  std::unique_ptr<CIOObjectClientHID> host;
  THostAndDevice() {
    JoinLoopback(hostEnd, device.get());
    host = std::make_unique<CIOObjectClientHID>(hostEnd, Stepped(side.manager, false));
  }
  // The device answers the identification request with its record in numbered reports.
  void Identify(uint32_t build) {
    const std::vector<uint8_t> record = InformationRecord(L"Handheld", build, "HH77");
    for (size_t at = 0, sequence = 0; at < record.size(); at += 63, ++sequence) {
      TReport report{uint8_t(sequence)};
      report.insert(report.end(), record.begin() + long(at), record.begin() + long(std::min(at + 63, record.size())));
      device->Write(report);
    }
    hostEnd->Pump();
  }
  // Identification with a later build and the device's mode answer (byte 7).
  void EnterMode(uint8_t modeByte) {
    ASSERT_TRUE(host->Start());
    Identify(13011);
    TReport answer(8, 0);
    answer[0] = 0xFF;
    answer[7] = modeByte;
    device->Write(answer);
    hostEnd->Pump();
    device->Take();
  }
  void Queue(const std::vector<uint8_t>& bytes) {
    host->EndPoint()->PostMessage(TIOMessage::Copy(bytes.data(), long(bytes.size())));
  }
  long Queued() { return host->EndPoint()->SendQueueCount(); }
  void DeviceSends(TReport report) {
    device->Write(std::move(report));
    hostEnd->Pump();
  }
};

TReport Acknowledgement(uint8_t flag, uint8_t next, uint32_t held, uint32_t transfer) {
  TReport report(12, 0);
  report[0] = 0xFE;
  report[1] = flag;
  report[2] = next;
  WriteLittleEndian32(report.data() + 4, held);
  WriteLittleEndian32(report.data() + 8, transfer);
  return report;
}

long CountAcknowledgements(const std::vector<TReport>& reports, uint8_t flag) {
  long n = 0;
  for (const TReport& r : reports) n += r[0] == 0xFE && r[1] == flag;
  return n;
}

TEST(UsbCalcLink, IdentificationDecidesTheModeAndNamesTheEndPoint) {
  struct TCase {
    uint32_t build;
    int mode;
  };
  for (const TCase c : {TCase{10516, 0}, TCase{10517, 1}, TCase{13011, 1}}) {
    SCOPED_TRACE(c.build);
    THostAndDevice t;
    ASSERT_TRUE(t.host->Start());
    const std::vector<TReport> asked = t.device->Take();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].size(), 64u);
    EXPECT_EQ(asked[0][0], 0);
    EXPECT_EQ(asked[0][1], 0xFA);
    t.Identify(c.build);
    ASSERT_NE(t.host->EndPoint(), nullptr);
    EXPECT_EQ(t.host->EndPoint()->GetCalcName(), L"Handheld");
    EXPECT_EQ(t.host->Mode(), c.mode);
    const std::vector<TReport> after = t.device->Take();
    const bool askedForMode = !after.empty() && after[0][0] == 0xFF && after[0][1] == 0xEC;
    EXPECT_EQ(askedForMode, c.mode == 1);
    EXPECT_TRUE(t.host->HasPeer());
  }
}

TEST(UsbCalcLink, ACalculatorThatDoesNotIdentifyEndsTheLink) {
  {
    SCOPED_TRACE("silent for a second");
    THostAndDevice t;
    ASSERT_TRUE(t.host->Start());
    FakeNow += CIOObjectClientHID::kIdentifyMs - 1;
    EXPECT_NE(t.host->Pass(), CIOObjectClientHID::kEndThread);
    EXPECT_FALSE(t.host->Closing());
    FakeNow += 1;
    EXPECT_EQ(t.host->Pass(), CIOObjectClientHID::kEndThread);
    EXPECT_TRUE(t.host->Closing());
    EXPECT_EQ(t.side.manager.EndPointCount(), 0);
  }
  {
    SCOPED_TRACE("the second report first");
    THostAndDevice t;
    ASSERT_TRUE(t.host->Start());
    t.DeviceSends({1, 2, 3});
    EXPECT_TRUE(t.host->Closing());
    EXPECT_EQ(t.host->EndPoint(), nullptr);
  }
  {
    SCOPED_TRACE("the request cannot be written");
    THostAndDevice t2;
    t2.hostEnd->failFrom = 0;
    EXPECT_FALSE(t2.host->Start());
    EXPECT_TRUE(t2.host->Closing());
  }
}

// A host and a server (the calculator's side) stepped in turn on the test's thread. A late server
// starts after the host's identification request has reached it, as when the server's thread is
// slow to run.
struct TLinkedPair {
  CSide hostSide{13011, L"Host"};
  CSide serverSide;
  CHidLoopbackEnd* hostEnd = new CHidLoopbackEnd(&hostSide.manager);
  CHidLoopbackEnd* serverEnd = new CHidLoopbackEnd(&serverSide.manager);
  std::unique_ptr<CIOObjectClientHID> host, server;
  explicit TLinkedPair(uint32_t serverBuild, bool lateServer = false) : serverSide(serverBuild, L"Server") {
    JoinLoopback(hostEnd, serverEnd);
    host = std::make_unique<CIOObjectClientHID>(hostEnd, Stepped(hostSide.manager, false));
    server = std::make_unique<CIOObjectClientHID>(serverEnd, Stepped(serverSide.manager, true));
    if (lateServer) {
      EXPECT_TRUE(host->Start());
      EXPECT_EQ(serverEnd->Pump(), 1);
      EXPECT_TRUE(server->Start());
    } else {
      EXPECT_TRUE(server->Start());
      EXPECT_TRUE(host->Start());
    }
  }
  ~TLinkedPair() {
    host.reset();
    server.reset();
  }
  template <typename Done>
  bool StepUntil(Done done, long rounds = 20000) {
    for (long r = 0; r < rounds; ++r) {
      if (done()) return true;
      host->Pass();
      server->Pass();
      serverEnd->Pump();
      hostEnd->Pump();
    }
    return done();
  }
};

TEST(UsbCalcLink, PacketsCrossInEachModeBothWays) {
  struct TCase {
    uint32_t serverBuild;
    int mode;
    uint32_t toServer, toHost;
  };
  // Sizes across many reports, past the numbered reports' wrap (255 reports of 63 bytes) and past
  // mode 1's window and acknowledgement threshold.
  for (const TCase c : {TCase{10516, 0, 20000, 300}, TCase{13011, 1, 40000, 5000}, TCase{13011, 1, 49, 0}}) {
    SCOPED_TRACE(c.toServer);
    TLinkedPair pair(c.serverBuild);
    ASSERT_TRUE(pair.StepUntil([&] { return pair.host->EndPoint() != nullptr; }));
    EXPECT_EQ(pair.host->EndPoint()->GetCalcName(), L"Server");
    ASSERT_TRUE(pair.StepUntil([&] { return pair.server->Mode() == c.mode && pair.host->Mode() == c.mode; }));
    const std::vector<uint8_t> up = Packet(c.toServer, 1), down = Packet(c.toHost, 2);
    pair.host->EndPoint()->PostMessage(TIOMessage::Copy(up.data(), long(up.size())));
    if (c.toHost > 0) pair.server->EndPoint()->PostMessage(TIOMessage::Copy(down.data(), long(down.size())));
    ASSERT_TRUE(pair.StepUntil([&] {
      return pair.serverSide.Count() == 1 && pair.hostSide.Count() == (c.toHost > 0 ? 1 : 0) &&
             pair.host->EndPoint()->SendQueueCount() == 0 && pair.server->EndPoint()->SendQueueCount() == 0;
    }));
    EXPECT_EQ(pair.serverSide.packets[0], up);
    if (c.toHost > 0) {
      EXPECT_EQ(pair.hostSide.packets[0], down);
    }
    EXPECT_FALSE(pair.host->HasPendingWork());
  }
}

TEST(UsbCalcLink, AServerAnswersARequestThatCameBeforeItsThreadStarted) {
  for (const uint32_t serverBuild : {10516u, 13011u}) {
    SCOPED_TRACE(serverBuild);
    TLinkedPair pair(serverBuild, true);
    ASSERT_TRUE(pair.StepUntil([&] { return pair.host->EndPoint() != nullptr; })) << "the request was lost";
    EXPECT_EQ(pair.host->EndPoint()->GetCalcName(), L"Server");
    const int mode = serverBuild > CIOObjectClientHID::kLastLegacyBuild ? 1 : 0;
    ASSERT_TRUE(pair.StepUntil([&] { return pair.host->Mode() == mode && pair.server->Mode() == mode; }));
    const std::vector<uint8_t> up = Packet(500, 11), down = Packet(400, 12);
    pair.host->EndPoint()->PostMessage(TIOMessage::Copy(up.data(), long(up.size())));
    pair.server->EndPoint()->PostMessage(TIOMessage::Copy(down.data(), long(down.size())));
    ASSERT_TRUE(pair.StepUntil([&] { return pair.serverSide.Count() == 1 && pair.hostSide.Count() == 1; }));
    EXPECT_EQ(pair.serverSide.packets[0], up);
    EXPECT_EQ(pair.hostSide.packets[0], down);
  }
}

TEST(UsbCalcLink, SequenceNumbersWrapAsEachModeSays) {
  struct TCase {
    uint8_t modeByte;  // 0xFF: stay in mode 0 (an early build)
    size_t wrapAt;     // index of the data report after the last sequence
    uint8_t last, next;
  };
  for (const TCase c : {TCase{0xFF, 255, 0xFE, 0}, TCase{0, 253, 0xFD, 2}}) {
    SCOPED_TRACE(int(c.last));
    THostAndDevice t;
    if (c.modeByte == 0xFF) {
      ASSERT_TRUE(t.host->Start());
      t.Identify(10000);
      t.device->Take();
    } else {
      t.EnterMode(c.modeByte);
    }
    t.Queue(Packet(20000, 3));
    std::vector<TReport> data;
    for (int pass = 0; pass < 400 && data.size() <= c.wrapAt; ++pass) {
      t.host->Pass();
      for (TReport& r : t.device->Take())
        if (c.modeByte == 0xFF || r[0] != 0xFE) data.push_back(std::move(r));
      // In mode 1 the device acknowledges what it holds, which moves the window on.
      if (c.modeByte != 0xFF && !data.empty())
        t.DeviceSends(Acknowledgement(1, 0, uint32_t(55 + 63 * (data.size() - 1)), 1));
    }
    ASSERT_GT(data.size(), c.wrapAt);
    EXPECT_EQ(data[0][0], c.modeByte == 0xFF ? 0 : 1);
    EXPECT_EQ(data[c.wrapAt - 1][0], c.last);
    EXPECT_EQ(data[c.wrapAt][0], c.next);
  }
}

TEST(UsbCalcLink, AnOutOfSequenceReportInModeOneGivesOneAcknowledgement) {
  THostAndDevice t;
  t.EnterMode(0);
  ASSERT_EQ(t.host->Mode(), 1);
  const std::vector<uint8_t> packet = Packet(300, 4);
  TReport first{1};
  first.resize(9);
  WriteLittleEndian32(first.data() + 1, 7);
  WriteLittleEndian32(first.data() + 5, uint32_t(packet.size()));
  first.insert(first.end(), packet.begin(), packet.begin() + 55);
  t.DeviceSends(first);
  t.DeviceSends({5});  // report 2 went missing
  t.DeviceSends({6});
  const std::vector<TReport> answers = t.device->Take();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0][0], 0xFE);
  EXPECT_EQ(answers[0][1], 0);
  EXPECT_EQ(answers[0][2], 2);
  EXPECT_EQ(ReadLittleEndian32(answers[0].data() + 4), 55u);
  EXPECT_EQ(ReadLittleEndian32(answers[0].data() + 8), 7u);
  // Repeated after 500 ms until the missing report comes.
  FakeNow += CIOObjectClientHID::kRepeatMs;
  t.host->Pass();
  EXPECT_EQ(CountAcknowledgements(t.device->Take(), 0), 1);
  // The device resends from report 2: the packet completes and is acknowledged.
  uint8_t sequence = 2;
  for (size_t at = 55; at < packet.size(); at += 63, ++sequence) {
    TReport r{sequence};
    r.insert(r.end(), packet.begin() + long(at), packet.begin() + long(std::min(at + 63, packet.size())));
    t.DeviceSends(r);
  }
  ASSERT_EQ(t.side.Count(), 1);
  EXPECT_EQ(t.side.packets[0], packet);
  const std::vector<TReport> done = t.device->Take();
  ASSERT_FALSE(done.empty());
  EXPECT_EQ(done.back()[1], 1);
  EXPECT_EQ(ReadLittleEndian32(done.back().data() + 4), uint32_t(packet.size()));
}

TEST(UsbCalcLink, AcknowledgementsPastWhatWasWrittenAreIgnored) {
  // Longer than one window: the first window is written, then the peer's counts are tried.
  const std::vector<uint8_t> message = Packet(20000, 5);
  const uint32_t length = uint32_t(message.size());
  // The first window: 240 x 63 bytes, reached with the 241st report.
  constexpr uint32_t kWritten = 55 + 240 * 63;
  for (const uint8_t modeByte : {uint8_t(0), uint8_t(1)}) {
    SCOPED_TRACE(int(modeByte));
    THostAndDevice t;
    t.EnterMode(modeByte);
    t.Queue(message);
    if (modeByte == 1) t.DeviceSends(Acknowledgement(0, 1, 0, 0));  // the first grant
    t.host->Pass();
    long data = 0;
    for (const TReport& r : t.device->Take()) data += r[0] != 0xFE;
    ASSERT_EQ(data, 241);
    // Past the message, and within it but past the bytes written so far: a resend from there (mode
    // 1) or a grant from there (mode 2) would skip bytes or end the message unsent.
    for (const uint32_t past : {length + 1, length + 100000, 0xFFFFFFFFu, kWritten + 1}) {
      t.DeviceSends(Acknowledgement(0, 5, past, 1));
      t.host->Pass();
      for (const TReport& r : t.device->Take()) EXPECT_EQ(r[0], 0xFE) << "a data report after a count of " << past;
      EXPECT_EQ(t.Queued(), 1);
    }
    // A count within what was written moves the writer back there: from report 100 on.
    constexpr uint32_t kHeld = 55 + 98 * 63;
    t.DeviceSends(Acknowledgement(0, 100, kHeld, 1));
    t.host->Pass();
    std::vector<TReport> rest;
    for (TReport& r : t.device->Take())
      if (r[0] != 0xFE) rest.push_back(std::move(r));
    ASSERT_FALSE(rest.empty());
    EXPECT_EQ(rest[0][0], 100);
    EXPECT_EQ(0, std::memcmp(rest[0].data() + 1, message.data() + kHeld, 63));
    EXPECT_EQ(t.Queued(), 1);
    t.DeviceSends(Acknowledgement(modeByte == 0 ? 1 : 0, 2, length, 1));
    t.host->Pass();
    EXPECT_EQ(t.Queued(), 0);
    EXPECT_FALSE(t.host->HasPendingWork());
  }
}

TEST(UsbCalcLink, ModeTwoSendsOnlyWithinAGrantAndAZeroReportReturnsToModeZero) {
  THostAndDevice t;
  t.EnterMode(1);
  ASSERT_EQ(t.host->Mode(), 2);
  const std::vector<uint8_t> message = Packet(200, 6);
  t.Queue(message);
  t.host->Pass();
  EXPECT_TRUE(t.device->Take().empty()) << "written without a grant";
  // The grant names the previous transfer: the message starts at its first report.
  t.DeviceSends(Acknowledgement(0, 1, 0, 0));
  t.host->Pass();
  std::vector<TReport> sent = t.device->Take();
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[0][0], 1);
  EXPECT_EQ(ReadLittleEndian32(sent[0].data() + 5), uint32_t(message.size()));
  EXPECT_EQ(sent.back()[0], 0xFE) << "the grant is handed back";
  t.DeviceSends(Acknowledgement(0, 2, uint32_t(message.size()), 1));
  EXPECT_EQ(t.Queued(), 0);
  // A silent calculator is reminded with this side's acknowledgement.
  FakeNow += CIOObjectClientHID::kQuietMs;
  t.host->Pass();
  const std::vector<TReport> reminders = t.device->Take();
  ASSERT_EQ(reminders.size(), 1u);
  EXPECT_EQ(reminders[0][0], 0xFE);
  // A report with byte 0 = 0 puts the link back into mode 0 and is read as numbered data.
  const std::vector<uint8_t> packet = Packet(20, 7);
  TReport legacy{0};
  legacy.insert(legacy.end(), packet.begin(), packet.end());
  t.DeviceSends(legacy);
  EXPECT_EQ(t.host->Mode(), 0);
  ASSERT_EQ(t.side.Count(), 1);
  EXPECT_EQ(t.side.packets[0], packet);
}

TEST(UsbCalcLink, AReturningCalculatorTakesItsSleepingEndPointWithItsQueue) {
  CSide side{13011};
  uint32_t firstId = 0;
  const std::vector<uint8_t> waiting = Packet(10, 8);
  for (int plug = 0; plug < 2; ++plug) {
    auto* hostEnd = new CHidLoopbackEnd(&side.manager);
    CHidLoopbackEnd device;
    JoinLoopback(hostEnd, &device);
    auto host = std::make_unique<CIOObjectClientHID>(hostEnd, Stepped(side.manager, false));
    side.manager.AddObject(host.get());
    ASSERT_TRUE(host->Start());
    const std::vector<uint8_t> record = InformationRecord(L"Same", 10000, "ID1");
    for (size_t at = 0, sequence = 0; at < record.size(); at += 63, ++sequence) {
      TReport report{uint8_t(sequence)};
      report.insert(report.end(), record.begin() + long(at), record.begin() + long(std::min(at + 63, record.size())));
      device.Write(report);
    }
    hostEnd->Pump();
    ASSERT_NE(host->EndPoint(), nullptr);
    if (plug == 0) {
      firstId = host->EndPoint()->id;
      host->EndPoint()->PostMessage(TIOMessage::Copy(waiting.data(), long(waiting.size())));
      side.manager.MoveToSuspendedIfNeeded2(host.get());  // unplugged before the message went
    } else {
      EXPECT_EQ(host->EndPoint()->id, firstId);
      EXPECT_EQ(host->EndPoint()->SendQueueCount(), 1);
      side.manager.MoveToSuspendedIfNeeded2(host.get());
    }
    device.Take();
  }
}

TEST(UsbCalcLink, LinkThreadsCarryAPacketEachWay) {
  CSide hostSide{13011, L"Host"}, serverSide{13011, L"Server"};
  auto* hostEnd = new CHidLoopbackEnd(&hostSide.manager);
  auto* serverEnd = new CHidLoopbackEnd(&serverSide.manager);
  JoinLoopback(hostEnd, serverEnd);
  CIOObjectClientHID::TOptions hostOptions, serverOptions;
  hostOptions.manager = &hostSide.manager;
  serverOptions.manager = &serverSide.manager;
  serverOptions.server = true;
  auto server = std::make_unique<CIOObjectClientHID>(serverEnd, serverOptions);
  auto host = std::make_unique<CIOObjectClientHID>(hostEnd, hostOptions);
  // Declared last, so that it stops before the links (and their ends) go.
  auto pump = std::make_unique<CHidLoopbackPump>(hostEnd, serverEnd);
  // Up to 30 s: the sanitizers slow the link's threads on a loaded machine.
  const auto until = [](auto done) {
    for (int i = 0; i < 3000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
  };
  ASSERT_TRUE(until([&] { return host->EndPoint() != nullptr && host->Mode() == 1 && server->Mode() == 1; }));
  const std::vector<uint8_t> up = Packet(70000, 9), down = Packet(1000, 10);
  host->EndPoint()->PostMessage(TIOMessage::Copy(up.data(), long(up.size())));
  server->EndPoint()->PostMessage(TIOMessage::Copy(down.data(), long(down.size())));
  ASSERT_TRUE(until([&] { return serverSide.Count() == 1 && hostSide.Count() == 1; }));
  {
    std::lock_guard<std::mutex> held(serverSide.lock);
    EXPECT_EQ(serverSide.packets[0], up);
  }
  {
    std::lock_guard<std::mutex> held(hostSide.lock);
    EXPECT_EQ(hostSide.packets[0], down);
  }
  pump.reset();
  host.reset();
  server.reset();
}

}  // namespace
