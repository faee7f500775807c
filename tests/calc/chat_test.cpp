// Chat with the peers: a received message opens the chat window, typed messages go out and are
// recorded only when they went out, the help-call key, scrolling, wrapping and erasing, and a
// network peer the user did not let in is not heard.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "calc/core/calc.h"
#include "link/chat.h"
#include "io/io_manager.h"
#include "io/link_packet.h"
#include "link/link_state.h"
#include "objects/core/exam_restrict.h"
#include "runtime/resfile.h"
#include "tests/support/fake_link.h"
#include "tests/support/harness_calc.h"
#include "tests/support/linked_calc.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/windows/menu.h"
#include "ui/windows/window_hooks.h"

namespace {

// Messages travel through a fake link whose one end point stands for the peer: packets are handed
// in as if received, typed keys or direct key events act on the chat window, and results are read
// from the history in Link and from what that end point recorded as sent. The window and the
// history are global, so the checks on them run on the calculator inside RunOnCalc. A test that
// still has the window open at its end deletes it before its calculator goes. A text becomes
// 16-bit units with a closing zero, which counts in the packet's length.
std::vector<uint8_t> MessagePacket(const std::wstring &text) {
  std::vector<uint16_t> units(text.begin(), text.end());
  units.push_back(0);
  return UserMessagePacket(units.data(), 1);
}

using linkedcalc::Deliver;
using linkedcalc::Sent;

// Reads the third menu item of whatever bar is current. A missing bar, item or text gives an empty
// string, so a label check fails instead of crashing.
std::wstring HelpKeyLabel() {
  const TMenuItem *key = WindowHooks.menuBar != nullptr ? WindowHooks.menuBar->current.items[2] : nullptr;
  const wchar_t *text = key != nullptr ? key->GetText() : nullptr;
  return text != nullptr ? text : L"";
}

// The calculator is declared before the link, so it is destroyed after it and still runs while the
// link goes.
struct CChattingCalc {
  CCalcFolder folder;
  CCalcHarness firmware;
  CFakeLink link{kTcpLinkKind, true};
  CIOEndPoint *peer = nullptr;
  CChattingCalc() {
    IOManager().AddObject(&link);
    // The end point is asked for only once the manager has the link, since it is looked up there.
    peer = IOManager().GetEndPoint(&link, 0);
  }
  // The manager was given a bare pointer to the link member, so this has to happen in the
  // destructor's body, before the members are destroyed.
  ~CChattingCalc() { IOManager().MoveToSuspendedIfNeeded2(&link); }
};

TEST(Chat, AReceivedMessageOpensTheChatAndAnEmptyOneOnlyClearsTheCallMark) {
  CChattingCalc chatting;
  chatting.firmware.RunOnCalc([&](CCalc &calc) {
    ASSERT_FALSE(ChatIsThere());
    std::vector<uint8_t> packet = MessagePacket(L"abcd");
    // The length is a big-endian number after two head bytes and leaves out the six-byte head:
    // four letters and the zero make 5 units, 10 bytes.
    ASSERT_EQ(ReadBigEndian32(packet.data() + 2), 10u);
    Deliver(calc, chatting.peer, packet);
    ASSERT_TRUE(ChatIsThere());
    ASSERT_EQ(Link->chat.size(), 1u);
    EXPECT_EQ(Link->chat.front(), L"abcd");
    // The lowest bit belongs to the newest message, the one at the front of the history: 0 for
    // received, 1 for sent.
    EXPECT_EQ(Link->chatDirections & 1, 0u) << "received";

    // Set by hand, so that the empty message has a mark to clear.
    calc.flags |= CalcFlagHelpCalled;
    Deliver(calc, chatting.peer, MessagePacket(L""));
    EXPECT_EQ(Link->chat.size(), 1u) << "the call signal is not stored";
    EXPECT_FALSE(calc.flags & CalcFlagHelpCalled);

    // A text without its terminator ends with the packet.
    std::vector<uint8_t> open = {kPacketChat, 1, 0, 0, 0, 4, 'x', 0, 'y', 0};
    // The length 4 covers just the units of x and y, so reading has to stop at the packet's
    // length, not at a zero.
    Deliver(calc, chatting.peer, open);
    EXPECT_EQ(Link->chat.front(), L"xy");
    // The history has its newest message in front, so this text runs the other way. It belongs to
    // the caller, hence the free.
    wchar_t *text = calc.GetCurrentText(0);
    EXPECT_STREQ(text, L"abcd\nxy") << "what a copy of the chat holds: oldest first";
    std::free(text);
    delete OpenChat();
  });
}

TEST(Chat, TypedMessagesGoOutAndAreRecordedAsSent) {
  CChattingCalc chatting;
  // Opens the window without a message, so that the keys posted next have a place to go.
  chatting.firmware.RunOnCalc([&](CCalc &) { UpdateChat(); });
  chatting.firmware.PostText(L"hi");
  chatting.firmware.PostKey(K_Enter);
  chatting.firmware.WaitIdle();
  chatting.firmware.RunOnCalc([&](CCalc &calc) {
    const auto sent = Sent(chatting.peer);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], MessagePacket(L"hi"));
    ASSERT_EQ(Link->chat.size(), 1u);
    EXPECT_EQ(Link->chat.front(), L"hi");
    EXPECT_EQ(Link->chatDirections & 1, 1u);
    ASSERT_TRUE(ChatIsThere());
    EXPECT_FALSE(OpenChat()->typing);
    delete OpenChat();
  });
}

TEST(Chat, AMessageThatDidNotGoOutIsNotRecorded) {
  CChattingCalc chatting;
  chatting.firmware.RunOnCalc([&](CCalc &calc) {
    // An exam that blocks the link refuses the send.
    calc.exam.active = 1;
    // Blocking takes both an exam in progress and this item set. Both are in place before the text
    // is typed, because the send happens at Enter.
    calc.exam.config.config.Set(kExamIdLink, true);
    UpdateChat();
  });
  chatting.firmware.PostText(L"lost");
  chatting.firmware.PostKey(K_Enter);
  chatting.firmware.WaitIdle();
  chatting.firmware.RunOnCalc([&](CCalc &calc) {
    EXPECT_TRUE(Sent(chatting.peer).empty());
    EXPECT_TRUE(Link->chat.empty()) << "a refused message is not recorded as sent";
    calc.exam = TExamState{};
    delete OpenChat();
  });
}

TEST(Chat, TheHelpCallIsSentOnlyWhenConnectedAndChangesItsLabel) {
  CChattingCalc chatting;
  // The end point stays, only the connection is gone, so what was sent can still be checked.
  chatting.link.peer = false;
  chatting.firmware.RunOnCalc([&](CCalc &calc) {
    UpdateChat();
    const std::wstring before = HelpKeyLabel();
    EXPECT_EQ(before, CResourceFile::StringFromID(1556, 0));
    WindowHooks.menuBar->current.items[2]->clickCB(WindowHooks.menuBar->current.items[2], 0);
    EXPECT_TRUE(Sent(chatting.peer).empty()) << "not connected: only the warning";
    EXPECT_FALSE(calc.flags & CalcFlagHelpCalled);
    chatting.link.peer = true;
    WindowHooks.menuBar->current.items[2]->clickCB(WindowHooks.menuBar->current.items[2], 0);
    const auto sent = Sent(chatting.peer);
    ASSERT_EQ(sent.size(), 1u);
    // Six head bytes and a lone zero unit: the help call is an empty message, the same one that
    // clears the mark on the receiving side.
    EXPECT_EQ(sent[0].size(), 8u);
    EXPECT_EQ(ReadBigEndian32(sent[0].data() + 2), 2u);
    EXPECT_EQ(HelpKeyLabel(), CResourceFile::StringFromID(1557, 0));
    delete OpenChat();
  });
}

TEST(Chat, ScrollingStaysWithinTheHistoryAndErasingEmptiesIt) {
  CChattingCalc chatting;
  chatting.firmware.RunOnCalc([&](CCalc &calc) {
    Deliver(calc, chatting.peer, MessagePacket(std::wstring(100, L'w') + L" end"));
    ASSERT_TRUE(ChatIsThere());
    ASSERT_EQ(OpenChat()->rows.size(), 1u);
    // Each message has its own list of wrapped lines, so one long message is one entry with
    // several lines.
    EXPECT_GT(OpenChat()->rows[0].size(), 1u) << "100 characters wrap at 7/8 of the width";
    TKeyEvent pageUp{msgKey, KS_Up};
    OpenChat()->KeyEvent(&pageUp);
    EXPECT_LE(OpenChat()->scroll, OpenChat()->maxScroll) << "a short history does not scroll past its oldest line";
    for (int i = 0; i < 40; ++i) Deliver(calc, chatting.peer, MessagePacket(L"line " + std::to_wstring(i)));
    ASSERT_GT(OpenChat()->maxScroll, 0);
    TKeyEvent up{msgKey, K_Up};
    OpenChat()->KeyEvent(&up);
    // The scroll position is in pixels up from the newest line, which is 0. One press moves it by
    // one line's height.
    EXPECT_EQ(OpenChat()->scroll, FontGetHeight(CalcFontSizeIndex()));
    TKeyEvent oldest{msgKey, KA_Up}, newest{msgKey, KA_Down};
    OpenChat()->KeyEvent(&oldest);
    EXPECT_EQ(OpenChat()->scroll, OpenChat()->maxScroll);
    OpenChat()->KeyEvent(&newest);
    EXPECT_EQ(OpenChat()->scroll, 0);
    for (long key : {long(K_Bksp), long(KS_Esc), long(KS_Bksp)}) {
      // A new message in each round gives each key something to erase.
      Deliver(calc, chatting.peer, MessagePacket(L"again"));
      TKeyEvent erase{msgKey, key};
      OpenChat()->KeyEvent(&erase);
      EXPECT_TRUE(Link->chat.empty()) << "key " << key;
      EXPECT_TRUE(OpenChat()->rows.empty());
    }
    TKeyEvent close{msgKey, K_Esc};
    OpenChat()->KeyEvent(&close);
    EXPECT_FALSE(ChatIsThere());
  });
}

TEST(Chat, APeerTheUserDidNotLetInIsNotHeard) {
  CChattingCalc chatting;
  // Deliver still hands the packet over, so it is the receiving code that has to drop it.
  chatting.link.accepted = false;
  chatting.firmware.RunOnCalc([&](CCalc &calc) {
    Deliver(calc, chatting.peer, MessagePacket(L"spam"));
    EXPECT_TRUE(Link->chat.empty());
    EXPECT_FALSE(ChatIsThere());
  });
}

}  // namespace
