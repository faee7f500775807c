// The link as the listener of the link manager for the calculator: the transfer progress bar, the chat history,
// the link targets and the companion's choice, the not-connected check and the Send labels, and a
// USB link that ends a running exam on the firmware thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "calc/core/calc.h"
#include "io/io_manager.h"
#include "link/link_state.h"
#include "objects/core/exam_restrict.h"
#include "runtime/companion.h"
#include "runtime/resfile.h"
#include "tests/support/fake_link.h"
#include "tests/support/harness_calc.h"
#include "tests/support/linked_calc.h"
#include "tests/support/work_folder.h"
#include "ui/events/message_queue.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"

namespace {

TEST(LinkProgress, OnlyTransfersOfAThousandBytesShowABarThatGoesWhenDone) {
  CDesktop desktop(320, 240);
  CCalc calc;
  desktop.SetPixels(0, 0, 40, 20, 0xFF123456);
  const uint8_t bytes[1] = {1};
  TIOMessage small{999, 0, bytes}, large{1000, 0, bytes}, quiet{5000, kIOMessageNoProgress, bytes};
  TIOMessage *m = &small;
  Link->IOMessageProgress(nullptr, m, true, 500);
  EXPECT_EQ(desktop.GetPixel(5, 12), 0xFF123456u);
  Link->IOMessageProgress(nullptr, &quiet, true, 500);
  EXPECT_EQ(desktop.GetPixel(5, 12), 0xFF123456u);

  Link->IOMessageProgress(nullptr, &large, true, 500);  // received: the lower bar
  EXPECT_EQ(desktop.GetPixel(5, 12), calc.services.themeColors[4]);
  EXPECT_TRUE(calc.status & CalcStatusExamLeds);
  Link->IOMessageProgress(nullptr, &large, true, 1000);
  for (long y = 1; y < 18; ++y)
    for (long x = 1; x < 32; ++x) ASSERT_EQ(desktop.GetPixel(x, y), 0xFF123456u) << x << "," << y;
  EXPECT_FALSE(calc.status & CalcStatusExamLeds);

  Link->IOMessageProgress(nullptr, &large, false, 500);  // sent: the upper bar
  EXPECT_EQ(desktop.GetPixel(5, 3), calc.services.themeColors[4]);
  Link->IOMessageProgress(nullptr, &large, false, 1000);
  EXPECT_EQ(desktop.GetPixel(5, 3), 0xFF123456u);
}

TEST(LinkChat, TheThirtyThirdMessageDropsTheOldestAndTheNewestDirectionIsBitZero) {
  CCalc calc;
  for (int i = 0; i < 33; ++i) Link->MessagePush(std::to_wstring(i).c_str(), i % 3 == 0);
  ASSERT_EQ(Link->chat.size(), 32u);
  EXPECT_EQ(Link->chat.front(), L"32");
  EXPECT_EQ(Link->chat.back(), L"1");
  EXPECT_EQ(Link->chatDirections & 1, 0u);  // 32 was received
  Link->MessagePush(L"sent", true);
  EXPECT_EQ(Link->chatDirections & 3, 1u);
  EXPECT_EQ(Link->chat.front(), L"sent");
  Link->MessagePush(nullptr, true);
  EXPECT_EQ(Link->chat.size(), 32u);
  calc.flags |= CalcFlagHelpCalled;
  Link->MessagePush(L"", true);
  EXPECT_FALSE(calc.flags & CalcFlagHelpCalled);
  EXPECT_EQ(Link->chat.front(), L"sent");
}

class LinkTargets : public WorkFolderTest {
 protected:
  void TearDown() override {
    IOManager().MoveToSuspendedIfNeeded2(&wireless);
    IOManager().MoveToSuspendedIfNeeded2(&network);
    WorkFolderTest::TearDown();
  }
  static CIOConnectionTarget Target(int32_t kind, const wchar_t *name, uint64_t id, CIOObject *owner) {
    CIOConnectionTarget t{kind, {}, id, owner};
    wcsncpy(t.name, name, 31);
    return t;
  }
  CFakeLink wireless{kWirelessLinkKind, false};
  CFakeLink network{kTcpLinkKind, false};
};

// The calculator's link registered as the link manager's listener, as the emulator registers it.
struct CListening {
  CListening() { LinkListen(true); }
  ~CListening() { LinkListen(false); }
};

TEST_F(LinkTargets, WhileALinkIsLinkedANewListIsStoredButNothingConnected) {
  CCalc calc;
  CListening listening;
  IOManager().AddObject(&wireless);
  IOManager().AddObject(&network);
  wireless.peer = true;
  wireless.peerName = L"Room 4";
  network.active = 1;  // switched on, not linked
  wcscpy(calc.services.secondName, L"Bench 2");
  const CIOConnectionTarget list[] = {Target(2, L"Bench 1", 11, &network), Target(2, L"Bench 2", 12, &network)};
  IOManager().ConnectionTargetsChanged(list, 2);
  EXPECT_TRUE(Link->directLink);
  EXPECT_STREQ(Link->joinedName, L"Room 4");
  EXPECT_EQ(Link->targets.size(), 2u);
  EXPECT_TRUE(network.connected.empty());

  // Unlinked, the target named as before is connected, the last one first: a link that is only
  // switched on does not count as linked.
  wireless.peer = false;
  IOManager().ConnectionTargetsChanged(list, 2);
  EXPECT_FALSE(Link->directLink);
  EXPECT_STREQ(Link->joinedName, L"");
  ASSERT_EQ(network.connected.size(), 1u);
  EXPECT_EQ(network.connected[0], 12u);
}

TEST_F(LinkTargets, TheCompanionsChosenCalculatorIsConnectedByItsId) {
  CCalc calc;
  CListening listening;
  IOManager().AddObject(&network);
  uint64_t chosen = 21;
  ASSERT_EQ(TethraToEmulatorFile(true, 0, &chosen, sizeof chosen), long(sizeof chosen));
  const CIOConnectionTarget list[] = {Target(2, L"A", 21, &network), Target(3, L"B", 21, &network),
                                      Target(2, L"C", 22, &network)};
  IOManager().ConnectionTargetsChanged(list, 3);
  ASSERT_EQ(network.connected.size(), 1u);
  EXPECT_EQ(network.connected[0], 21u);
  EXPECT_STREQ(calc.services.secondName, L"A");
  // Within the 10 s of the last look, an unchanged list is not taken again.
  Link->targets.clear();
  IOManager().targetListChanged = 0;
  Link->IOConnectionTargetChanged(list, 3);
  EXPECT_TRUE(Link->targets.empty());
}

TEST_F(LinkTargets, SendLabelsAndTheNotConnectedCheckFollowTheConnection) {
  CCalc calc;
  const TMenuItem send{nullptr, 0x13, nullptr, nullptr};
  EXPECT_STREQ(GetSendMenuText(&send), L"");
  EXPECT_TRUE(LinkNotConnected(2));
  network.peer = true;
  IOManager().AddObject(&network);
  const wchar_t *label = CResourceFile::StringFromID(0x13, 0);
  EXPECT_STREQ(GetSendMenuText(&send), label != nullptr ? label : L"");
  EXPECT_FALSE(LinkNotConnected(1));
}

// A transport's thread only posts the end: the record stays for the firmware thread to change.
TEST(LinkExam, ATransportThreadOnlyPostsTheEndOfTheExam) {
  CCalc calc;
  calc.exam.active = 1;
  CFakeLink usb(kUsbClientLinkKind, false);
  std::thread transport([&] {
    Link->IOObjectArrived(&usb);
    Link->USBReady();
  });
  transport.join();
  EXPECT_EQ(calc.exam.active, 1);
  EXPECT_TRUE(Link->postedFlags.load() & CalcFlagLinkEndsExam);
}

// A USB device arriving on a transport's thread during an exam ends it, on the firmware thread.
TEST(LinkExam, AUsbDeviceArrivingDuringAnExamEndsItOnTheFirmwareThread) {
  CCalcFolder folder;
  CCalcHarness firmware;
  IOManager().AddListener(Link);
  std::thread::id firmwareThread;
  firmware.RunOnCalc([&](CCalc &calc) {
    firmwareThread = std::this_thread::get_id();
    calc.exam.config = CTestMode(L"Usb");
    calc.exam.config.duration = 0;
    calc.exam.active = 1;
    calc.StartPTTMode(false, nullptr);
  });
  CFakeLink usbWithPeer(kUsbClientLinkKind, true), usb(kUsbClientLinkKind, false);
  std::thread transport([&] {
    IOManager().AddObject(&usbWithPeer);  // a connected peer: the exam goes on
  });
  transport.join();
  uint8_t active = 0;
  firmware.RunOnCalc([&](CCalc &calc) { active = calc.exam.active; });
  EXPECT_EQ(active, 1);

  std::thread second([&] { IOManager().AddObject(&usb); });
  second.join();
  for (int waited = 0; waited < 5000; waited += 10) {
    firmware.RunOnCalc([&](CCalc &calc) { active = calc.exam.active; });
    if (active == 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(active, 0);
  EXPECT_NE(firmwareThread, std::thread::id());
  IOManager().MoveToSuspendedIfNeeded2(&usb);
  IOManager().MoveToSuspendedIfNeeded2(&usbWithPeer);
  IOManager().RemoveListener(Link);
}

// A transport's packet waits in the link's one inbound queue until the calculator's loop drains it
// on the firmware thread; the link's state goes with the calculator, releasing what its queue
// still held, and a drain without a calculator does nothing.
TEST(LinkState, TheLoopDrainsTheInboundQueueAndTheLinkGoesWithTheCalculator) {
  {
    linkedcalc::CLinkedCalc linked;
    ASSERT_NE(Link, nullptr);
    std::thread transport([&] {
      std::lock_guard<CCriticalSection> held(IOManager().Lock());
      TIOMessage *message = TIOMessage::Copy(&kPacketInformation, 1);
      message->sourceEndPoint = linked.first->id;
      EXPECT_TRUE(Link->IOEvent(linked.first, message));
      message->Delete();
    });
    transport.join();
    std::vector<std::vector<uint8_t>> answers;
    for (int waited = 0; waited < 5000 && answers.empty(); waited += 10) {
      answers = linkedcalc::Sent(linked.first);
      if (answers.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(answers.size(), 1u) << "the loop answered the request by itself";
    EXPECT_EQ(answers[0].size(), 114u);
  }
  EXPECT_EQ(Link, nullptr);
  // A calculator whose loop does not run: the packet stays queued until the calculator goes.
  CMessageQueue queue;
  CMessageQueue *const before = MessageQueue;
  MessageQueue = &queue;
  {
    CCalc calc;
    CFakeLink network(kTcpLinkKind, true);
    IOManager().AddObject(&network);
    {
      std::lock_guard<CCriticalSection> held(IOManager().Lock());
      CIOEndPoint *endPoint = IOManager().GetEndPoint(&network, 0);
      ASSERT_NE(endPoint, nullptr);
      TIOMessage *message = TIOMessage::Copy(&kPacketInformation, 1);
      EXPECT_TRUE(Link->IOEvent(endPoint, message));
      message->Delete();
      EXPECT_EQ(Link->linkQueue.size(), 1u);
    }
    IOManager().MoveToSuspendedIfNeeded2(&network);
  }
  MessageQueue = before;
  EXPECT_EQ(Link, nullptr);
  LinkDrain(nullptr);
  EXPECT_EQ(Link, nullptr) << "a drain without a calculator makes no link state";
}

}  // namespace
