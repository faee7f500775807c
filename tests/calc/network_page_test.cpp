// The network page after the exam page of Home Settings, on the running calculator: the
// calculators the network link hears listed and one of them linked to, the choice kept in the
// retained settings, the linked state with the unlink row, and the title bar's link state.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "calc/core/calc.h"
#include "calc/core/keys.h"
#include "calc/exam/exam_pages.h"
#include "calc/settings/home_settings.h"
#include "io/io_manager.h"
#include "io/tcp_link.h"
#include "io/usb_hid.h"
#include "io/wireless_dongle.h"
#include "link/link_state.h"
#include "runtime/clock.h"
#include "runtime/resfile.h"
#include "runtime/retained_record.h"
#include "tests/support/fake_link.h"
#include "tests/support/harness_calc.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"
#include "widgets/chooser/choose2_obj.h"

namespace {

std::wstring Text(TStringID id) {
  const wchar_t *text = CResourceFile::StringFromID(id, 0);
  return text != nullptr ? text : L"";
}

CIOConnectionTarget Target(const wchar_t *name, uint64_t id, CIOObject *owner) {
  CIOConnectionTarget t{kNetworkTargetKind, {}, id, owner};
  wcsncpy(t.name, name, 31);
  return t;
}

// The calculator of a harness as the link manager's listener, with a network link of the test's.
struct CNetworkFixture {
  CCalcFolder folder;
  CCalcHarness firmware;
  CFakeLink network{kTcpLinkKind, false};
  CNetworkFixture() {
    IOManager().AddListener(Link);
    IOManager().AddObject(&network);
  }
  ~CNetworkFixture() {
    IOManager().MoveToSuspendedIfNeeded2(&network);
    IOManager().RemoveListener(Link);
  }
  // What the link manager's upkeep tells the listeners: the list heard, marked changed.
  void Hear(const std::vector<CIOConnectionTarget> &list) {
    IOManager().ConnectionTargetsChanged(list.data(), long(list.size()));
  }
  // Opens the network page and hands it to job on the firmware thread.
  void WithPage(const std::function<void(CCalc &, Cdialog &)> &job) {
    ASSERT_TRUE(firmware.PostKey(KeyHomeSettingsPage3));
    firmware.WaitIdle();
    firmware.RunOnCalc([&](CCalc &calc) {
      Cdialog *d = modes::HomeSettingsDialog();
      ASSERT_NE(d, nullptr);
      ASSERT_TRUE(d->NextPage());
      ASSERT_EQ(d->def, &exam::RF_dialog);
      job(calc, *d);
    });
  }
  std::wstring StoredChoice() {
    std::ifstream in(folder.Path("settings"), std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    TRetainedRecord record{};
    if (!RetainedDecode(reinterpret_cast<const unsigned char *>(bytes.data()), long(bytes.size()), &record))
      return L"(no record)";
    return record.secondName;
  }
};

std::vector<std::wstring> Rows(Cdialog &d) {
  const TChoose2Obj *options = d.def->chooses[0].options;
  std::vector<std::wstring> rows;
  for (long i = 0; i < TChoose2Container::GetNbObjs(options); ++i)
    rows.emplace_back(TChoose2Container::GetNthItemText(options, i));
  return rows;
}

std::wstring Label(Cdialog &d, long index) { return d.def->labels[index].text.Text(&d, index); }

// A dongle's HID link that keeps what the dongle wrote.
class CDongleHid : public CusbHid {
 public:
  bool write(const unsigned char *data, long length) override {
    std::lock_guard<std::mutex> held(lock);
    written.emplace_back(data, data + length);
    return true;
  }
  std::vector<std::vector<uint8_t>> Written() {
    std::lock_guard<std::mutex> held(lock);
    return written;
  }
  void Receive(std::vector<uint8_t> frame) {
    frame.resize(kRFFrameBytes);
    std::lock_guard<CCriticalSection> io(IOManager().Lock());
    Deliver(frame.data(), long(frame.size()));
  }
  std::mutex lock;
  std::vector<std::vector<uint8_t>> written;
};

// The dongle's clock stands still, so that it never hops on between the test's steps.
uint32_t StillTime = 0;
uint32_t StillClock() { return StillTime; }

std::vector<uint8_t> Beacon(const wchar_t *name) {
  std::vector<uint8_t> f = {3, 0x88, 7};
  for (const wchar_t *c = name; *c != 0; ++c) {
    f.push_back(uint8_t(*c >> 8));
    f.push_back(uint8_t(*c));
  }
  return f;
}

TEST(NetworkPage, TheCalculatorsHeardAreListedAndThePickedOneIsLinkedToAndKept) {
  CNetworkFixture f;
  f.WithPage([](CCalc &, Cdialog &d) {
    EXPECT_EQ(d.live->page, 3) << "after the exam page";
    EXPECT_EQ(Rows(d), std::vector<std::wstring>{Text(3228) + L" (0)"});
    EXPECT_EQ(Label(d, 0), Text(3243)) << "looking, nothing chosen";
    EXPECT_EQ(Label(d, 1), Text(3227)) << "the network link has no adapter";
  });
  f.Hear({Target(L"Bench 1", 11, &f.network), Target(L"Bench 2", 12, &f.network)});
  f.firmware.RunOnCalc([&](CCalc &calc) {
    Cdialog *d = Cdialog::GetFocusedDialog();
    ASSERT_TRUE(d != nullptr && d->def == &exam::RF_dialog);
    EXPECT_EQ(Rows(*d), (std::vector<std::wstring>{Text(3229) + L" (2)", L"Bench 1", L"Bench 2"}));
    d->ChangeChooseFieldValue(0, 2);
    EXPECT_EQ(f.network.connected, std::vector<uint64_t>{12});
    EXPECT_STREQ(calc.services.secondName, L"Bench 2");
    EXPECT_EQ(Label(*d, 0), Text(3231)) << "connecting to the chosen one";
  });
  EXPECT_EQ(f.StoredChoice(), L"Bench 2");
}

TEST(NetworkPage, LinkedThePageShowsThePeerAndItsFirstRowUnlinks) {
  CNetworkFixture f;
  f.network.active = 1;
  EXPECT_EQ(WindowHooks.calc.wirelessStatus(), 1) << "switched on, not linked";
  f.network.peer = true;
  f.network.peerName = L"Bench 2";
  f.Hear({Target(L"Bench 1", 11, &f.network), Target(L"Bench 2", 12, &f.network)});
  EXPECT_EQ(WindowHooks.calc.wirelessStatus(), 2);
  f.WithPage([&](CCalc &calc, Cdialog &d) {
    EXPECT_EQ(d.GetChooseValue(0), 1) << "the chooser opens on the linked row";
    EXPECT_EQ(Label(d, 0), Text(3230) + L" (Bench 2)");
    wcscpy(calc.services.secondName, L"Bench 2");
    EXPECT_EQ(Rows(d), (std::vector<std::wstring>{Text(3229), L"Bench 2"}));
    d.ChangeChooseFieldValue(0, 1);  // the linked row again: nothing changes
    EXPECT_EQ(f.network.closed, 0);
    EXPECT_TRUE(f.network.connected.empty());
    d.ChangeChooseFieldValue(0, 0);
    EXPECT_EQ(f.network.closed, 1);
    EXPECT_TRUE(f.network.connected.empty());
    EXPECT_STREQ(calc.services.secondName, L"");
  });
  EXPECT_EQ(f.StoredChoice(), L"");
  f.network.active = 0;
  f.network.peer = false;
  EXPECT_EQ(WindowHooks.calc.wirelessStatus(), 0);
}

// Linking asks its question in a message box over the page; the page goes on refreshing behind
// it and shows the link once the box is gone (it had stopped refreshing for good and kept saying
// it was connecting).
TEST(NetworkPage, ThePageShowsTheLinkMadeWhileAQuestionCoveredIt) {
  CNetworkFixture f;
  f.network.active = 1;
  f.Hear({Target(L"Bench 2", 12, &f.network)});
  f.WithPage([](CCalc &, Cdialog &d) {
    EXPECT_EQ(d.GetChooseValue(0), 0);
    new CMessageBox(Desktop, L"Connect to Bench 2", nullptr, nullptr, nullptr, false, false, 0, 0, nullptr);
  });
  // A refresh period passes with the box in front.
  f.firmware.Advance(1100);
  f.firmware.WaitIdle();
  f.network.peer = true;
  f.network.peerName = L"Bench 2";
  f.Hear({Target(L"Bench 2", 12, &f.network)});
  ASSERT_TRUE(f.firmware.PostKey(K_Enter));
  f.firmware.WaitIdle();
  f.firmware.Advance(1100);
  f.firmware.WaitIdle();
  f.firmware.RunOnCalc([&](CCalc &) {
    Cdialog *d = Cdialog::GetFocusedDialog();
    ASSERT_TRUE(d != nullptr && d->def == &exam::RF_dialog) << "the page is in front again";
    EXPECT_EQ(d->GetChooseValue(0), 1) << "the linked row";
    EXPECT_EQ(Label(*d, 0), Text(3230) + L" (Bench 2)");
  });
  f.network.active = 0;
  f.network.peer = false;
}

// A key store that starts with one pairing and keeps what the link writes.
struct CPairedStore : CIOLinkKeyStore {
  std::vector<TPairedPeer> paired;
  bool LoadIdentity(TLinkKey &) override { return false; }
  void SaveIdentity(const TLinkKey &) override {}
  std::vector<TPairedPeer> LoadPaired() override { return paired; }
  void SavePaired(const std::vector<TPairedPeer> &kept) override { paired = kept; }
};

// The calculators paired are listed after the ones heard, and a paired one's row forgets it.
TEST(NetworkPage, ThePairedCalculatorsAreListedAndOneIsForgotten) {
  CNetworkFixture f;
  CPairedStore store;
  TLinkKey first{}, second{};
  first[0] = 1;
  second[0] = 2;
  store.paired = {{first, L"Bench P"}, {second, L"Bench Q"}};
  CIOObjectTCPServer network;
  network.SetKeyStore(&store);
  IOManager().AddObject(&network);
  f.Hear({Target(L"Bench 1", 11, &f.network)});
  f.WithPage([&](CCalc &, Cdialog &d) {
    EXPECT_EQ(Rows(d), (std::vector<std::wstring>{Text(3229) + L" (1)", L"Bench 1", L"Forget the pairing with Bench P",
                                                  L"Forget the pairing with Bench Q"}));
    d.ChangeChooseFieldValue(0, 2);
    EXPECT_EQ(Rows(d),
              (std::vector<std::wstring>{Text(3229) + L" (1)", L"Bench 1", L"Forget the pairing with Bench Q"}));
    EXPECT_TRUE(f.network.connected.empty()) << "forgetting links to no one";
  });
  ASSERT_EQ(store.paired.size(), 1u) << "the pairings kept are written";
  EXPECT_EQ(store.paired[0].name, L"Bench Q");
  EXPECT_FALSE(network.IsPaired(first));
  EXPECT_TRUE(network.IsPaired(second));
  IOManager().MoveToSuspendedIfNeeded2(&network);
}

// A wireless dongle: its identification on the adapter line, the networks it hears in the
// chooser, and the one picked is the one it looks for.
TEST(NetworkPage, TheDongleShowsItsIdentificationListsItsNetworksAndLooksForThePickedOne) {
  CNetworkFixture f;
  auto *usb = new CDongleHid();
  StillTime = KeldaGetNow();
  auto dongle = std::make_unique<CIOObjectRFDongle>(usb, nullptr, false, StillClock);
  IOManager().AddObject(dongle.get());
  dongle->RunTimers();
  std::vector<uint8_t> id = {0x85, 0};
  for (const char *c = "Dongle 2.1"; *c != 0; ++c) id.push_back(uint8_t(*c));
  usb->Receive(id);
  usb->Receive({0x81, 0, 0});
  usb->Receive({0x82, 0, 0});
  usb->Receive(Beacon(L"Lab 3"));
  IOManager().UpKeep();
  f.WithPage([&](CCalc &calc, Cdialog &d) {
    EXPECT_EQ(Label(d, 1), L"Dongle 2.1");
    EXPECT_EQ(Rows(d), (std::vector<std::wstring>{Text(3229) + L" (1)", L"Lab 3"}));
    d.ChangeChooseFieldValue(0, 1);
    EXPECT_STREQ(calc.services.secondName, L"Lab 3");
    EXPECT_EQ(Label(d, 1), Text(3227)) << "the dongle starts again and asks for its identification";
  });
  EXPECT_EQ(f.StoredChoice(), L"Lab 3");
  // Looking for the chosen network, its beacon no longer makes the dongle hop on.
  dongle->RunTimers();
  usb->Receive(id);
  usb->Receive({0x81, 0, 0});
  usb->Receive({0x82, 0, 0});
  const size_t before = usb->Written().size();
  usb->Receive(Beacon(L"Lab 3"));
  const std::vector<std::vector<uint8_t>> after = usb->Written();
  for (size_t i = before; i < after.size(); ++i) EXPECT_NE(after[i][0], 0x81) << "a hop";
  IOManager().MoveToSuspendedIfNeeded2(dongle.get());
  dongle.reset();
  IOManager().UpKeep(KeldaGetNow() + 2 * CIOObjectRFDongle::kTargetMs);
}

}  // namespace
