// A peer driving the calculator with command buffers: keys, typed text, taps, power-off, mode
// resets and the answers to text and LED queries, each command handled before the next; and a
// network peer the user did not let in drives nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "calc/core/calc.h"
#include "link/multi_command.h"
#include "io/checksums.h"
#include "io/io_manager.h"
#include "io/link_packet.h"
#include "objects/language/eval_text.h"
#include "tests/support/fake_link.h"
#include "tests/support/harness_calc.h"
#include "tests/support/linked_calc.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "calc/core/views.h"
#include "widgets/chooser/choose2.h"

namespace {

std::vector<uint8_t> CommandPacket(const std::vector<uint8_t> &commands) {
  std::vector<uint8_t> p = {kPacketMultiCommand, 1, 0, 0, 0, 0};
  p.insert(p.end(), commands.begin(), commands.end());
  WriteBigEndian32(p.data() + 2, uint32_t(p.size() - kPacketHeadBytes));
  return p;
}

std::vector<uint8_t> TextCommand(const std::string &utf8) {
  std::vector<uint8_t> c = {kMultiText, uint8_t(utf8.size()), uint8_t(utf8.size() >> 8)};
  c.insert(c.end(), utf8.begin(), utf8.end());
  return c;
}

std::vector<uint8_t> QueryCommand(uint8_t flags, uint32_t known) {
  std::vector<uint8_t> c = {kMultiQuery, flags, 0xB2, 0xB3, 0xB4, 0xCC, 0, 0, 0, 0};
  WriteLittleEndian32(c.data() + 6, known);
  return c;
}

using linkedcalc::Deliver;
using linkedcalc::Sent;
using CDrivenCalc = linkedcalc::CLinkedCalc;

std::wstring CurrentText(CCalc &calc) {
  wchar_t *text = calc.GetCurrentText(0);
  std::wstring s = text != nullptr ? text : L"";
  std::free(text);
  return s;
}

uint32_t TextCrc(const std::wstring &text) {
  std::vector<uint8_t> bytes;
  for (wchar_t c : text) bytes.insert(bytes.end(), {uint8_t(c), uint8_t(uint32_t(c) >> 8)});
  return crc32(bytes.data(), bytes.size(), 0);
}

TEST(RemoteControl, KeysAndTextDoWhatTheUsersKeysDo) {
  CDrivenCalc driven;
  long typed = 0;
  driven.firmware.RunOnCalc([&](CCalc &calc) { calc.SetHome(); });
  // The user's way: the text, then Enter twice.
  driven.firmware.PostText(L"2+3");
  driven.firmware.PostKey(K_Enter);
  driven.firmware.PostKey(K_Enter);
  driven.firmware.WaitIdle();
  driven.firmware.RunOnCalc([&](CCalc &calc) {
    typed = calc.calcData.stackSize;
    calc.ClearStack(false);
    // The peer's way: one buffer, each command handled before the next.
    std::vector<uint8_t> commands = TextCommand("2+3");
    commands.insert(commands.end(), {K_Enter, K_Enter});
    Deliver(calc, driven.first, CommandPacket(commands));
    EXPECT_EQ(calc.calcData.stackSize, typed);
    EXPECT_GT(typed, 2) << "the second Enter did something of its own";
    TZQObj *last = EvalText(L"Ans");
    ASSERT_NE(last, nullptr);
    wchar_t *printed = last->print();
    EXPECT_STREQ(printed, L"5");
    std::free(printed);
    last->Delete();

    Deliver(calc, driven.first, CommandPacket(TextCommand("abc")));
    EXPECT_NE(CurrentText(calc).find(L"abc"), std::wstring::npos) << "typed into the window that has the keys";
    EXPECT_TRUE(Sent(driven.first).empty()) << "keys and text answer nothing";
  });
}

TEST(RemoteControl, ACommandRunningPastItsBufferDropsTheRest) {
  CDrivenCalc driven;
  driven.firmware.RunOnCalc([&](CCalc &calc) {
    calc.SetHome();
    const std::wstring before = CurrentText(calc);
    // The text claims 10 bytes where 3 follow; the query after it in a second buffer still runs.
    Deliver(calc, driven.first, CommandPacket({kMultiText, 10, 0, 'x', 'y', 'z'}));
    Deliver(calc, driven.first, CommandPacket({kMultiSystem, 0, 200, 0, 0, 0, 11}));
    EXPECT_EQ(CurrentText(calc), before);
    EXPECT_FALSE(calc.offScreenShown) << "a system command longer than its buffer does not run";
    Deliver(calc, driven.first, CommandPacket(QueryCommand(kQueryText << kQueryKindShift, 0)));
    EXPECT_EQ(Sent(driven.first).size(), 1u);
  });
}

TEST(RemoteControl, ATapLandsWhereItIsSentAndSubCodeElevenPowersOff) {
  CDrivenCalc driven;
  static std::vector<std::pair<long, long>> taps;
  taps.clear();
  driven.firmware.RunOnCalc([&](CCalc &calc) {
    auto *pad = new Cwindow(Desktop, 0, 0, 320, 240);
    pad->mouseHook = [](Cwindow *, TMouseEvent *event, bool before) {
      if (before && event->type == msgTap) taps.emplace_back(event->x, event->y);
      return before;
    };
    pad->FocusAndRaise();
    Deliver(calc, driven.first, CommandPacket({kMultiSystem, 0, 6, 0, 0, 0, 0, 0, 100, 0, 50, 0}));
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], std::make_pair(100L, 50L));
    Deliver(calc, driven.first, CommandPacket({kMultiSystem, 0, 6, 0, 0, 0, 3, 0, 100, 0, 50, 0}));
    EXPECT_EQ(taps.size(), 1u) << "another sub-code does nothing";
    delete pad;
    EXPECT_FALSE(calc.offScreenShown);
    Deliver(calc, driven.first, CommandPacket({kMultiSystem, 0, 1, 0, 0, 0, kMultiSystemOff}));
    EXPECT_TRUE(calc.offScreenShown);
  });
}

TEST(RemoteControl, TextQueriesAnswerTheTextOrThatItIsUnchanged) {
  CDrivenCalc driven;
  driven.firmware.RunOnCalc([&](CCalc &calc) {
    calc.SetHome();
    Deliver(calc, driven.first, CommandPacket(TextCommand("7*6")));
    const std::wstring text = CurrentText(calc);
    ASSERT_FALSE(text.empty());

    Deliver(calc, driven.second, CommandPacket(QueryCommand(kQueryText << kQueryKindShift, 0x12345678)));
    EXPECT_TRUE(Sent(driven.first).empty()) << "the answer goes to the asker only";
    auto answers = Sent(driven.second);
    ASSERT_EQ(answers.size(), 1u);
    const std::vector<uint8_t> &changed = answers[0];
    ASSERT_EQ(changed.size(), 18 + 2 * text.size());
    EXPECT_EQ(ReadBigEndian32(changed.data() + 2), changed.size() - 6);
    const std::vector<uint8_t> head = {kMultiQuery, kQueryText << kQueryKindShift, 0xB2, 0xB3, 0xB4, 0xCC};
    EXPECT_EQ(std::vector<uint8_t>(changed.begin() + 6, changed.begin() + 12), head);
    EXPECT_EQ(ReadLittleEndian32(changed.data() + 12), 0x12345678u) << "K as received";
    std::wstring carried;
    for (size_t i = 16; i + 1 < changed.size() - 2; i += 2) carried += wchar_t(changed[i] | changed[i + 1] << 8);
    EXPECT_EQ(carried, text);
    EXPECT_EQ(changed[changed.size() - 2] | changed[changed.size() - 1], 0);

    Deliver(calc, driven.second, CommandPacket(QueryCommand(kQueryText << kQueryKindShift, TextCrc(text))));
    answers = Sent(driven.second);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].size(), 16u);
    EXPECT_EQ(ReadBigEndian32(answers[0].data() + 2), 10u);
    EXPECT_TRUE(answers[0][7] & kQueryUnchanged);

    Deliver(calc, driven.second, CommandPacket(QueryCommand(kQueryNone << kQueryKindShift, 0)));
    EXPECT_TRUE(Sent(driven.second).empty()) << "kind 3 answers nothing";
  });
}

// A peer opens the Notes catalog (Shift+0) and touches the third soft key: the Other menu opens
// and lists its entries, each read through the record its kind says it is.
TEST(RemoteControl, APeerOpensTheNotesOtherMenu) {
  CDrivenCalc driven;
  driven.firmware.RunOnCalc([&](CCalc &calc) {
    calc.SetHome();
    Deliver(calc, driven.first, CommandPacket({KS_0}));
  });
  bool shown = false;
  for (long tries = 0; tries < 200 && !shown; ++tries) {
    driven.firmware.WaitIdle();
    driven.firmware.RunOnCalc([&](CCalc &calc) { shown = calc.currentView == &SystemViews.rows[ViewNotesCatalog]; });
  }
  driven.firmware.RunOnCalc([&](CCalc &calc) {
    const uint8_t x = 53 * 2 + 26, y = 230;
    Deliver(calc, driven.first, CommandPacket({kMultiSystem, 0, 6, 0, 0, 0, kMultiSystemTouch, 0, x, 0, y, 0}));
  });
  driven.firmware.WaitIdle();
  driven.firmware.RunOnCalc([&](CCalc &calc) {
    EXPECT_EQ(calc.currentView, &SystemViews.rows[ViewNotesCatalog]);
    auto *menu = dynamic_cast<CChoose2 *>(Desktop->keyTarget);
    ASSERT_NE(menu, nullptr) << "the Other menu has the keys";
    ASSERT_GT(menu->GetNbObjs(), 0);
    for (long n = 0; n < menu->GetNbObjs(); ++n) EXPECT_STRNE(menu->GetNthItemText(n), L"") << n;
  });
}

TEST(RemoteControl, AWindowWithoutTextAnswersAnEmptyText) {
  CDrivenCalc driven;
  driven.firmware.RunOnCalc([&](CCalc &calc) {
    calc.SetHome();
    ASSERT_TRUE(CurrentText(calc).empty());
    Deliver(calc, driven.first, CommandPacket(QueryCommand(kQueryText << kQueryKindShift, 0x12345678)));
    const auto answers = Sent(driven.first);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].size(), 18u) << "the head and the terminator, no text";
    EXPECT_FALSE(answers[0][7] & kQueryUnchanged);
    EXPECT_EQ(answers[0][16] | answers[0][17], 0);
  });
}

TEST(RemoteControl, LedAnswersCountTheBytesTheyCarry) {
  CDrivenCalc driven;
  driven.firmware.RunOnCalc([&](CCalc &calc) {
    const uint8_t led = kQueryLed << kQueryKindShift;
    Deliver(calc, driven.first, CommandPacket(QueryCommand(led, 0)));
    auto answers = Sent(driven.first);
    ASSERT_EQ(answers.size(), 1u);
    const std::vector<uint8_t> &changed = answers[0];
    ASSERT_EQ(changed.size(), 24u);
    EXPECT_EQ(changed[1], 1) << "version byte 1";
    EXPECT_EQ(ReadBigEndian32(changed.data() + 2), 18u) << "the peer's reader takes exactly the bytes sent";
    const std::vector<uint8_t> idle = {'0', 0, '0', 0, '0', 0, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(changed.begin() + 16, changed.end()), idle);

    Deliver(calc, driven.first, CommandPacket(QueryCommand(led, crc32(idle.data(), 6, 0))));
    answers = Sent(driven.first);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].size(), 16u);
    EXPECT_EQ(ReadBigEndian32(answers[0].data() + 2), 10u);
    EXPECT_TRUE(answers[0][7] & kQueryUnchanged);
  });
  uint8_t status[6];
  LedStatusBytes(true, 0, 0, status);
  EXPECT_EQ(status[0], '1') << "LED mode 0 in exam";
  LedStatusBytes(true, 3, 0x20, status);
  EXPECT_EQ(status[0], '2') << "LED mode 3: '0' plus bits 4-5 of the pattern";
  LedStatusBytes(true, 2, 0x30, status);
  EXPECT_EQ(status[0], '0');
}

TEST(RemoteControl, AModeResetSetsTheFormatAndErasesTheHomeVariables) {
  CDrivenCalc driven;
  driven.firmware.RunOnCalc([&](CCalc &calc) {
    ASSERT_GE(calc.AddVar(L"Abc", EvalText(L"12")), 0);
    calc.calcData.angleMode = 1;
    Deliver(calc, driven.first, CommandPacket({kMultiReset, 4}));
    EXPECT_EQ(calc.calcData.displayMode, 1u);
    EXPECT_EQ(calc.calcData.displayPrecision, 4u);
    EXPECT_EQ(calc.calcData.angleMode, 0u);
    EXPECT_EQ(calc.services.homeVarCount, 0);
    Deliver(calc, driven.first, CommandPacket({kMultiReset, 0}));
    EXPECT_EQ(calc.calcData.displayMode, 0u);
  });
}

TEST(RemoteControl, ANetworkPeerTheUserDidNotLetInDrivesNothing) {
  CDrivenCalc driven;
  driven.link.accepted = false;
  driven.firmware.RunOnCalc([&](CCalc &calc) {
    calc.SetHome();
    const long before = calc.calcData.stackSize;
    std::vector<uint8_t> commands = TextCommand("1+1");
    commands.push_back(K_Enter);
    Deliver(calc, driven.first, CommandPacket(commands));
    Deliver(calc, driven.first, CommandPacket(QueryCommand(kQueryText << kQueryKindShift, 0)));
    EXPECT_EQ(calc.calcData.stackSize, before);
    EXPECT_TRUE(Sent(driven.first).empty());
    driven.link.accepted = true;
    Deliver(calc, driven.first, CommandPacket(commands));
    EXPECT_GT(calc.calcData.stackSize, before);
  });
}

TEST(RemoteControl, CommandBuffersAreReadWithinTheirBytes) {
  struct TCase {
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> codes;  // the commands read, in order
  };
  const TCase cases[] = {
      {{30, 30}, {30, 30}},
      {{kMultiReset}, {}},
      {{kMultiReset, 4, 30}, {kMultiReset, 30}},
      {{kMultiText, 3, 0, 'a', 'b', 'c', 30}, {kMultiText, 30}},
      {{kMultiText, 3, 0, 'a', 'b'}, {}},
      {{kMultiText, 1}, {}},
      {{kMultiSystem, 0, 0xFF, 0xFF, 0xFF, 0xFF, 11}, {}},
      {{kMultiSystem, 0, 1, 0, 0, 0, 11, 30}, {kMultiSystem, 30}},
      {{kMultiQuery, 1, 2, 3, 4, 5, 6, 7, 8}, {}},
      {{kMultiQuery, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {kMultiQuery}},
  };
  for (const TCase &c : cases) {
    size_t position = 0;
    TMultiCommand command{};
    std::vector<uint8_t> codes;
    while (NextMultiCommand(c.bytes, position, command)) {
      codes.push_back(command.code);
      EXPECT_LE(command.arguments + command.argumentBytes, c.bytes.data() + c.bytes.size());
    }
    EXPECT_EQ(codes, c.codes) << "buffer of " << c.bytes.size() << " bytes starting " << int(c.bytes[0]);
    EXPECT_EQ(position, c.bytes.size());
  }
}

}  // namespace

namespace {

TEST(RemoteControl, ABurstOfSmallPacketsWaitsWholeAndAFloodIsRefused) {
  CMultiCommandList list;
  bool first = false;
  const uint8_t key[] = {K_1};
  for (long i = 0; i < 1000; ++i) {
    ASSERT_TRUE(list.Append(7, key, sizeof key, first)) << "packet " << i;
    EXPECT_EQ(first, i == 0) << "only the first wakes the loop";
  }
  const std::vector<uint8_t> large(CMultiCommandList::kCapBytes, K_1);
  EXPECT_FALSE(list.Append(7, large.data(), large.size(), first)) << "more than may wait";
  TMultiCommand command{};
  uint32_t endPoint = 0;
  std::vector<uint8_t> storage;
  long read = 0;
  while (list.Next(command, endPoint, storage)) ++read;
  EXPECT_EQ(read, 1000);
  EXPECT_EQ(endPoint, 7u);
  EXPECT_TRUE(list.Append(7, large.data(), large.size(), first)) << "room again once they ran";
}

}  // namespace

namespace {

uint32_t BigEndianAt(const std::vector<uint8_t> &b, size_t at) { return ReadBigEndian32(b.data() + at); }

TEST(RemoteControl, ScreenQueriesAnswerTheNewCrcAndAPngOfTheAskedResolution) {
  CDrivenCalc driven;
  driven.firmware.RunOnCalc([&](CCalc &calc) {
    const uint8_t screen = kQueryScreen << kQueryKindShift;
    Deliver(calc, driven.first, CommandPacket(QueryCommand(screen, 0)));
    auto answers = Sent(driven.first);
    ASSERT_EQ(answers.size(), 1u);
    std::vector<uint8_t> a = answers[0];
    ASSERT_GT(a.size(), 16u + 33u);
    EXPECT_EQ(ReadBigEndian32(a.data() + 2), a.size() - 6);
    EXPECT_FALSE(a[7] & kQueryUnchanged);
    const uint32_t first = ReadLittleEndian32(a.data() + 12);
    const uint8_t signature[] = {0x89, 'P', 'N', 'G'};
    EXPECT_EQ(std::memcmp(a.data() + 16, signature, 4), 0);
    EXPECT_EQ(BigEndianAt(a, 16 + 16), 320u);
    EXPECT_EQ(BigEndianAt(a, 16 + 20), 240u);
    EXPECT_EQ(a[16 + 24], 16) << "16-bit samples";
    EXPECT_EQ(a[16 + 25], 0) << "greyscale";

    Deliver(calc, driven.first, CommandPacket(QueryCommand(screen, first)));
    answers = Sent(driven.first);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].size(), 16u) << "the peer has this screen";
    EXPECT_TRUE(answers[0][7] & kQueryUnchanged);

    // Typed text, and the screen drawn before the answer (bit 0).
    calc.SetHome();
    Deliver(calc, driven.first, CommandPacket(TextCommand("777")));
    Deliver(calc, driven.first, CommandPacket(QueryCommand(screen | kQueryRedraw, first)));
    answers = Sent(driven.first);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_NE(ReadLittleEndian32(answers[0].data() + 12), first) << "a changed screen has a new CRC";
    EXPECT_GT(answers[0].size(), 16u);

    Deliver(calc, driven.first, CommandPacket(QueryCommand(screen | kQueryHalfScreen, first)));
    answers = Sent(driven.first);
    ASSERT_EQ(answers.size(), 1u);
    a = answers[0];
    ASSERT_GT(a.size(), 16u + 33u);
    EXPECT_EQ(BigEndianAt(a, 16 + 16), 160u);
    EXPECT_EQ(BigEndianAt(a, 16 + 20), 120u);
    EXPECT_EQ(a[16 + 25], 3) << "indexed colour";
  });
}

}  // namespace
