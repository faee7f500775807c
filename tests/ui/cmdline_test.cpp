// The command line: bringing it up and down, the entry, Ans, RPN spacing, pasting, sizing, saved
// states and Esc.
#include <utility>
#include <vector>

#include "tests/ui/cmdline_test_util.h"

#include "decimal/realtext.h"
#include "runtime/calc_services.h"
#include "ui/gfx/font.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/calc_state_words.h"
#include "ui/windows/key_text_buffer.h"

namespace {

using namespace cmdlinetest;
using CommandLine = CmdLineFixture;

TEST_F(CommandLine, BringUpGivesTheLineTheKeysAndTheOwnersMenu) {
  EXPECT_TRUE(line->IsHidden());
  BringUp();
  EXPECT_FALSE(line->IsHidden());
  EXPECT_EQ(desktop->keyTarget, line);
  EXPECT_EQ(line->returnFocus, owner);
  EXPECT_EQ(bar->current.items[0], &kOwnerItem);
  ASSERT_NE(line->eq, nullptr);
  EXPECT_TRUE(line->IsEmpty());
}

TEST_F(CommandLine, OperatorFirstWorksOnTheLastAnswer) {
  struct Case {
    long mode;
    const wchar_t* typed;
    const wchar_t* entry;
  };
  const Case cases[] = {{kEntryAlgebraic, L"+", L"Ans+"}, {kEntryAlgebraic, L"^2", L"Ans^2"},
                        {kEntryTextbook, L"*", L"Ans*"},  {kEntryRPN, L"+", L"+"},
                        {kEntryAlgebraic, L"5", L"5"},    {kEntryAlgebraic, L"++", L"++"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    entryMode = c.mode;
    line->ansFor = owner;
    BringUp(true);
    line->Clear();
    EXPECT_TRUE(Type(c.typed));
    EXPECT_EQ(Entry(), c.entry);
    BringDownCommandLine(owner);
  }
}

TEST_F(CommandLine, NoAnsWithTheFlagOrOnANonEmptyEntry) {
  line->ansFor = owner;
  BringUp(true);
  Type(L"+", CCommandLine::kTextNoAns);
  EXPECT_EQ(Entry(), L"+");
  Type(L"-");
  EXPECT_EQ(Entry(), L"+-");
}

// Only the owner named for it works on Ans: in any other owner's entry (a formula, a field) an
// operator first stays as typed, and a leading minus negates.
TEST_F(CommandLine, AnOperatorFirstTakesAnsOnlyInTheOwnerNamedForIt) {
  for (const wchar_t* typed : {L"-", L"+", L"*"}) {
    SCOPED_TRACE(typed);
    BringUp(true);
    line->Clear();
    EXPECT_TRUE(Type(typed));
    EXPECT_EQ(Entry(), typed);
    BringDownCommandLine(owner);
  }
  line->ansFor = owner;
  BringUp(true);
  line->Clear();
  Type(L"-");
  EXPECT_EQ(Entry(), L"Ans-");
  BringDownCommandLine(owner);
  EXPECT_EQ(line->ansFor, nullptr) << "forgotten when the line goes down";
}

TEST_F(CommandLine, RpnKeyTextIsSpacedThroughTheKeyTextBuffer) {
  entryMode = kEntryRPN;
  BringUp(true);
  Type(L"12", CCommandLine::kTextFromKey);
  EXPECT_EQ(Entry(), L"12");
  // The text comes from the queue, which owns it: the rewrite must drop that ownership.
  wchar_t* owned = static_cast<wchar_t*>(std::malloc(3 * sizeof(wchar_t)));
  owned[0] = L'S';
  owned[1] = L'I';
  owned[2] = 0;
  TTextEvent e{msgText, owned, CCommandLine::kTextFromKey, 0, 0, 0, kTextOwned};
  EXPECT_TRUE(line->TextEvent(&e));
  EXPECT_EQ(e.text, KeyTextBuffer());
  EXPECT_FALSE(e.ownership & kTextOwned);
  std::free(owned);
  EXPECT_EQ(Entry(), L"12 SI");
  // After a space nothing is added.
  Type(L" ");
  Type(L"X", CCommandLine::kTextFromKey);
  EXPECT_EQ(Entry(), L"12 SI X");
}

TEST_F(CommandLine, PastedTabsAndLineFeedsBecomeSeparators) {
  BringUp(true);
  Type(L"1\t2\n3\r4", CCommandLine::kTextPasted);
  EXPECT_EQ(Entry(), L"1,2,3 4");
  line->Clear();
  // The comma is the decimal mark of the published number modes: arguments take ";".
  TNumberModes commaModes{modes::DecSeparators[5], modes::ArgSeparators[5], nullptr, 0, 11, 3};
  TCalcServices services{};
  services.numberModes = &commaModes;
  CalcServices = &services;
  Type(L"1\t2", CCommandLine::kTextPasted);
  CalcServices = nullptr;
  EXPECT_EQ(Entry(), L"1;2");
  line->Clear();
  CalcEvalState.stateWord |= kCalcCasMode;  // the CAS view always takes ","
  Type(L"1\t2", CCommandLine::kTextPasted);
  EXPECT_EQ(Entry(), L"1,2");
  line->Clear();
  Type(L"1\t2", CCommandLine::kTextPasted | CCommandLine::kTextFromKey);  // not a plain paste
  EXPECT_EQ(Entry(), L"1\t2");
}

TEST_F(CommandLine, TakingTheTextEmptiesTheLineAndEndsAlpha) {
  BringUp(true);
  Type(L"1+2");
  CalcEvalState.stateWord = kCalcAlpha | kCalcAlphaLock | kCalcShift;
  EXPECT_TRUE(line->flags & CCommandLine::kCursorShown);
  wchar_t* taken = line->GetText(true, false);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(std::wstring(taken), L"1+2");
  std::free(taken);
  EXPECT_TRUE(line->IsEmpty());
  EXPECT_FALSE(line->flags & CCommandLine::kCursorShown);
  EXPECT_EQ(CalcEvalState.stateWord, kCalcShift);
  EXPECT_EQ(line->capacity, CCommandLine::kPlainStart);
}

TEST_F(CommandLine, GrowthStopsAtTheReservedHeight) {
  BringUpCommandLine(owner, kOwnerMenu, OwnerKeyHook, nullptr, true, 150, nullptr, false, false);
  long bottom = line->y + line->height;
  up_command_line_callback(line, 320, 30);
  EXPECT_EQ(line->height, 30);
  EXPECT_EQ(line->y + line->height, bottom);
  EXPECT_EQ(owner->height, bottom - 30);
  up_command_line_callback(line, 320, 150);
  EXPECT_EQ(owner->height, 150);
  EXPECT_EQ(line->y, 150);
  EXPECT_EQ(line->y + line->height, bottom);
  BringDownCommandLine(owner);
  EXPECT_EQ(owner->height, 200);  // the owner's height comes back
}

TEST_F(CommandLine, SizeFunctionHearsTheContentSize) {
  static long reportedW = 0, reportedH = 0;
  BringUpCommandLine(
      owner, kOwnerMenu, OwnerKeyHook, nullptr, true, 0, [](Cwindow*, long w, long h) { reportedW = w, reportedH = h; },
      false, false);
  Type(L"123");
  EXPECT_EQ(reportedW, line->eq->GetWidth());
  EXPECT_EQ(reportedH, line->eq->GetHeight() + 1);
  line->flags |= CCommandLine::kFramed;
  line->CallOnContentSizeChange();
  EXPECT_EQ(reportedW, line->eq->GetWidth() + 4);
  EXPECT_EQ(reportedH, line->eq->GetHeight() + 4);
}

TEST_F(CommandLine, SaveAndRestoreState) {
  BringUp(true);
  Type(L"1+2");
  line->SetCursor(1);
  line->SetHelpID(77);
  Cwindow::TKeyHook outerHook = line->keyHook;
  TScriptWindow nested(desktop, 0, 0, 10, 10);
  line->SaveState(&nested, 88, nullptr, nullptr, nullptr);
  EXPECT_TRUE(line->IsEmpty());
  EXPECT_EQ(line->GetHelpID(), 88u);
  EXPECT_EQ(line->returnFocus, &nested);
  Type(L"999");
  line->Hide();
  ASSERT_TRUE(line->RestoreState());
  EXPECT_EQ(Entry(), L"1+2");
  EXPECT_EQ(line->GetCursor(), 1);
  EXPECT_EQ(line->keyHook, outerHook);
  EXPECT_EQ(line->GetHelpID(), 77u);
  EXPECT_FALSE(line->IsHidden());
  EXPECT_EQ(line->returnFocus, owner);
  EXPECT_EQ(line->savedStateCount, 0);
  // Unpaired restores change nothing.
  EXPECT_FALSE(line->RestoreState());
  EXPECT_EQ(Entry(), L"1+2");
}

TEST_F(CommandLine, ParkedStatusComesBackWhole) {
  BringUp(true);
  Type(L"42");
  CEqw5Tree* tree = line->eq;
  line->SaveStatus();
  EXPECT_EQ(line->eq, nullptr);
  EXPECT_EQ(line->keyHook, nullptr);
  line->SaveStatus();  // a second park keeps the first
  line->SetText(L"nested");
  ASSERT_TRUE(line->RestoreStatus());
  EXPECT_EQ(line->eq, tree);
  EXPECT_EQ(Entry(), L"42");
  EXPECT_EQ(line->keyHook, OwnerKeyHook);
  EXPECT_FALSE(line->RestoreStatus());
}

TEST_F(CommandLine, FontFlags) {
  line->flags |= CCommandLine::kFont3;
  EXPECT_EQ(line->GetFont(), 3);
  long h = line->SetFont(4);
  EXPECT_EQ(line->GetFont(), 4);
  EXPECT_FALSE(line->flags & CCommandLine::kFont3);
  EXPECT_EQ(h, FontGetHeight(4) + 1);
  EXPECT_EQ(line->y + line->height, 219);
  line->SetFont(0);
  EXPECT_EQ(line->GetFont(), CalcFontSizeIndex());
}

TEST_F(CommandLine, EscWithoutHookBringsTheLineDownAndRestoresTheMenu) {
  BringUp(true);
  Type(L"7");
  EXPECT_TRUE(line->EscCancel(line));
  EXPECT_TRUE(line->IsHidden());
  EXPECT_EQ(desktop->keyTarget, owner);
  EXPECT_EQ(bar->current.items[1], &kOwnerItem);  // the home menu again
  EXPECT_TRUE(line->IsEmpty());
}

TEST_F(CommandLine, EscHookTakesEsc) {
  static int escapes = 0;
  escapes = 0;
  BringUp(true);
  line->escHook = [](Cwindow*) { return ++escapes > 0; };
  EXPECT_TRUE(line->EscCancel(line));
  EXPECT_EQ(escapes, 1);
  EXPECT_FALSE(line->IsHidden());
}

TEST_F(CommandLine, DeadOwnerIsNeverUsed) {
  BringUp(true);
  Type(L"5");
  delete owner;
  owner = nullptr;
  // Esc and the bring-down find no owner: the line comes down all the same.
  EXPECT_TRUE(line->EscCancel(line));
  EXPECT_TRUE(line->IsHidden());
  EXPECT_NE(desktop->keyTarget, line);
  BringDownCommandLine(nullptr);
}

TEST_F(CommandLine, KeepVisibleLineStaysOnBringDown) {
  BringUpCommandLine(owner, kOwnerMenu, OwnerKeyHook, nullptr, true, 0, nullptr, true, false);
  BringDownCommandLine(owner);
  EXPECT_FALSE(line->IsHidden());
  EXPECT_EQ(desktop->keyTarget, owner);
}

TEST_F(CommandLine, KeysNobodyTakesReachTheOwnersHookAfterwards) {
  BringUp(true);
  Type(L"2+3");
  EXPECT_FALSE(Key(K_Enter));
  ASSERT_FALSE(ownerKeys.empty());
  EXPECT_EQ(ownerKeys.back(), K_Enter);
  EXPECT_EQ(Entry(), L"2+3");
}

// The owner's hook sees a key the line does not take once before the line and once after it.
TEST_F(CommandLine, TheOwnersHookSeesAKeyOnceBeforeAndOnceAfter) {
  static std::vector<std::pair<long, bool>> calls;
  calls.clear();
  BringUpCommandLine(
      owner, kOwnerMenu,
      [](Cwindow*, TKeyEvent* e, bool before) {
        return calls.push_back({e->key, before}), false;
      },
      nullptr, true, 0, nullptr, false, false);
  EXPECT_FALSE(Key(K_Enter));
  EXPECT_EQ(calls, (std::vector<std::pair<long, bool>>{{K_Enter, true}, {K_Enter, false}}));
  BringDownCommandLine(owner);
}

TEST_F(CommandLine, HelpOnTheCommandUnderTheCursor) {
  static THelpID shown = 0;
  static long shownStart = -1, shownLength = -1;
  WindowHooks.calc.findHelpAt = [](const wchar_t* text, long position, long* start, long* length) -> THelpID {
    if (std::wstring(text) != L"SIN(1)" || position > 3) return 0;
    *start = 0;
    *length = 3;
    return 321;
  };
  WindowHooks.calc.help = [](THelpID id, long start, long length) {
    shown = id;
    shownStart = start;
    shownLength = length;
  };
  BringUp(true);
  Type(L"SIN(1)");
  line->SetCursor(2);
  EXPECT_TRUE(Key(K_Help));
  EXPECT_EQ(shown, 321u);
  EXPECT_EQ(shownStart, 0);
  EXPECT_EQ(shownLength, 3);
}

TEST_F(CommandLine, TextNowSetsTheCursorAndDrawingShowsIt) {
  BringUp(true);
  line->Draw();
  EXPECT_FALSE(line->flags & CCommandLine::kCursorShown);
  Type(L"9");
  EXPECT_TRUE(line->flags & CCommandLine::kCursorShown);
  line->Draw();
  EXPECT_TRUE(desktop->cursorTimer != 0);
  wchar_t* taken = line->GetText(true, false);
  std::free(taken);
  line->Draw();
  EXPECT_EQ(desktop->cursorTimer, 0);
}

TEST_F(CommandLine, Force1DChoosesTheDisplay) {
  BringUp(true);
  EXPECT_EQ(line->eq->editor.expressionDisplay, CEqw5Tree::Display1D);
  line->Force1D(false, false);
  EXPECT_EQ(line->eq->editor.expressionDisplay, CEqw5Tree::DisplayFollowEntry);
  entryMode = kEntryRPN;
  line->Force1D(false, true);
  EXPECT_EQ(line->eq->editor.expressionDisplay, CEqw5Tree::DisplayFollowTextbook);
  entryMode = kEntryAlgebraic;
  line->Force1D(false, true);
  EXPECT_EQ(line->eq->editor.expressionDisplay, CEqw5Tree::DisplayFollowEntry);
}

}  // namespace
