// The program input and output commands on the running calculator: typed at Home, they print in
// the terminal, ask through choosers and forms on the screen, and keep Home's entries apart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>

#include "calc/core/calc.h"
#include "objects/language/eval_text.h"
#include "runtime/clock.h"
#include "tests/support/harness_calc.h"
#include "tests/support/home_session.h"
#include "tests/support/nested_loops.h"
#include "tests/support/soft_keys.h"
#include "widgets/cmdline/terminal.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"
#include "widgets/chooser/choose2.h"
#include "widgets/date/date_picker.h"
#include "widgets/dialog/dialog.h"
#include "ui/windows/window_hooks.h"

namespace {

using homeentry::Ans;
constexpr auto Enter = homeentry::EnterAndWait;
constexpr auto Printed = PrintedText;

// The newest entry of the history as typed, and its result.
std::pair<std::wstring, std::wstring> LastEntry(CCalcHarness &h) {
  std::pair<std::wstring, std::wstring> last;
  h.RunOnCalc([&](CCalc &calc) {
    if (calc.calcData.stackSize >= 2) last = {Printed(calc.stacko[1]), Printed(calc.stacko[0])};
  });
  return last;
}

using nestedloops::LoopDepth;
using nestedloops::Settle;

// The same, pressing Enter on a form that is still open.
void Finish(CCalcHarness &h) {
  for (int i = 0; i < 5 && (Settle(h), LoopDepth(h) > 1); ++i) {
    ASSERT_TRUE(h.PostKey(K_Enter));
    h.WaitIdle();
  }
  EXPECT_EQ(LoopDepth(h), 1) << "the command's own loop has ended";
}

template <class T>
bool KeyTargetIs(CCalcHarness &h) {
  bool is = false;
  h.RunOnCalc([&](CCalc &) { is = Desktop->keyTarget != nullptr && dynamic_cast<T *>(Desktop->keyTarget) != nullptr; });
  return is;
}

TEST(ProgramScreen, PrintShowsItsLinesInTheTerminal) {
  CCalcFolder folder;
  CCalcHarness h;
  Enter(h, L"PRINT(\"abc\")");
  EXPECT_TRUE(KeyTargetIs<CTerminal>(h)) << "the terminal comes up over Home";
  EXPECT_EQ(h.KeyTargetText(), L"abc");
  // Any key puts Home back.
  ASSERT_TRUE(h.PostKey(K_Esc));
  h.WaitIdle();
  EXPECT_FALSE(KeyTargetIs<CTerminal>(h));
}

// A message box over the program terminal: its OK soft key shows above the terminal, which covers
// the bar, and the terminal covers it again once the box has gone.
TEST(ProgramScreen, AMessageBoxAfterPrintShowsItsSoftKeysOverTheTerminal) {
  CCalcFolder folder;
  CCalcHarness h;
  ASSERT_TRUE(h.PostText(L"PRINT(\"abc\");MSGBOX(\"done\")"));
  ASSERT_TRUE(h.PostKey(K_Enter));
  h.WaitIdle();
  ASSERT_TRUE(KeyTargetIs<CMessageBox>(h));
  const auto barAboveTerminal = [&h] {
    bool above = false;
    h.RunOnCalc([&](CCalc &) {
      CTerminal *terminal = nullptr;
      for (Cbitmap *child = Desktop->firstChild; child != nullptr && terminal == nullptr; child = child->nextSibling)
        terminal = dynamic_cast<CTerminal *>(child);
      above = terminal != nullptr && WindowHooks.menuBar != nullptr &&
              Desktop->GetChildPosFromTop(WindowHooks.menuBar) < Desktop->GetChildPosFromTop(terminal);
    });
    return above;
  };
  EXPECT_TRUE(barAboveTerminal()) << "the box's OK key can be seen and tapped";
  ASSERT_TRUE(h.PostKey(K_Enter));
  h.WaitIdle();
  Settle(h);
  EXPECT_FALSE(KeyTargetIs<CMessageBox>(h));
  EXPECT_FALSE(barAboveTerminal()) << "the bar goes back to its place";
}

// A form closed by a finger on its OK key, then a line printed and a message box: the first tap on
// the box's OK key closes it, as on a box that a key opened.
TEST(ProgramScreen, AMessageBoxAfterAFormClosedByTouchTakesItsFirstTap) {
  CCalcFolder folder;
  CCalcHarness h;
  ASSERT_TRUE(h.PostText(L"INPUT(A);PRINT(\"p\");MSGBOX(\"m\")"));
  ASSERT_TRUE(h.PostKey(K_Enter));
  h.WaitIdle();
  ASSERT_TRUE(KeyTargetIs<Cdialog>(h));
  softkeys::Tap(h, 6);
  ASSERT_TRUE(KeyTargetIs<CMessageBox>(h)) << "the form has gone and the box waits";
  softkeys::Tap(h, 6);
  Settle(h);
  EXPECT_FALSE(KeyTargetIs<CMessageBox>(h));
  EXPECT_EQ(LoopDepth(h), 1) << "the entry has finished";
}

TEST(ProgramScreen, AnEntryAfterWaitIsAnEntryOfItsOwn) {
  CCalcFolder folder;
  CCalcHarness h;
  Enter(h, L"WAIT(0.05)");
  EXPECT_EQ(LastEntry(h).second, L"0.05");
  Enter(h, L"2+3");
  EXPECT_EQ(LastEntry(h), std::make_pair(std::wstring(L"2+3"), std::wstring(L"5")));
}

// Keys typed right after the pick reach the entry line the program returns to: the chooser's
// loop ends with the key that closed it, and the entry that ran CHOOSE finishes first.
TEST(ProgramScreen, KeysTypedAfterAPickWaitForTheEntryThatAsked) {
  CCalcFolder folder;
  CCalcHarness h;
  Enter(h, L"N:=7");
  ASSERT_TRUE(h.PostText(L"CHOOSE(N,\"t\",\"a\",\"b\")"));
  ASSERT_TRUE(h.PostKey(K_Enter));
  h.WaitIdle();
  ASSERT_TRUE(KeyTargetIs<CChoose2>(h));
  // The pick and the next entry in one go, as a quick typist gives them.
  ASSERT_TRUE(h.PostKey(K_Up));
  ASSERT_TRUE(h.PostKey(K_Enter));
  ASSERT_TRUE(h.PostText(L"N+10"));
  ASSERT_TRUE(h.PostKey(K_Enter));
  h.WaitIdle();
  Settle(h);
  EXPECT_EQ(LoopDepth(h), 1);
  EXPECT_FALSE(KeyTargetIs<CChoose2>(h)) << "CHOOSE did not run a second time";
  EXPECT_EQ(LastEntry(h), std::make_pair(std::wstring(L"N+10"), std::wstring(L"11")));
}

// A stop asked for while a program waits in its chooser: the chooser's loop gives way, the
// program stops, and the calculator saves and stops.
TEST(ProgramScreen, SaveAndStopWhileAChooserWaits) {
  CCalcFolder folder;
  CCalcHarness h;
  ASSERT_TRUE(h.PostText(L"CHOOSE(N,\"t\",\"a\",\"b\")"));
  ASSERT_TRUE(h.PostKey(K_Enter));
  h.WaitIdle();
  ASSERT_TRUE(KeyTargetIs<CChoose2>(h));
  EXPECT_EQ(LoopDepth(h), 2);
  EXPECT_TRUE(h.calc->SaveThenStop(5000)) << "the outermost loop saved";
}

TEST(ProgramScreen, ChoosePicksAnItemOnTheScreen) {
  CCalcFolder folder;
  CCalcHarness h;
  Enter(h, L"N:=7");
  ASSERT_TRUE(h.PostText(L"CHOOSE(N,\"t\",\"a\",\"b\")"));
  ASSERT_TRUE(h.PostKey(K_Enter));
  h.WaitIdle();
  ASSERT_TRUE(KeyTargetIs<CChoose2>(h)) << "the chooser waits for the user";
  long selected = -1;
  h.RunOnCalc([&](CCalc &) { selected = static_cast<CChoose2 *>(Desktop->keyTarget)->Selected(); });
  EXPECT_EQ(selected, 1) << "7 is clamped to the last item";
  ASSERT_TRUE(h.PostKey(K_Up));
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) { selected = static_cast<CChoose2 *>(Desktop->keyTarget)->Selected(); });
  EXPECT_EQ(selected, 0);
  ASSERT_TRUE(h.PostKey(K_Enter));
  h.WaitIdle();
  Settle(h);
  EXPECT_EQ(LoopDepth(h), 1) << "picking closed the chooser and ended its loop";
  EXPECT_FALSE(KeyTargetIs<CChoose2>(h));
  EXPECT_EQ(Ans(h), L"1");
  Enter(h, L"N");
  EXPECT_EQ(Ans(h), L"1") << "picking the first item stored 1";
}

// The calendar of CHOOSEDATE that is open, with its title, shown date and bounds (as the calendar
// keeps them: month, day, year).
struct TCalendar {
  bool open = false;
  std::wstring title;
  long year = 0, month = 0, day = 0;
  bool hasEarliest = false, hasLatest = false;
  long earliestYear = 0;
};

TCalendar Calendar(CCalcHarness &h) {
  TCalendar c;
  h.RunOnCalc([&](CCalc &) {
    auto *p = Desktop->keyTarget != nullptr ? dynamic_cast<CDatePicker *>(Desktop->keyTarget) : nullptr;
    if (p == nullptr) return;
    c = {true, p->title, p->initialYear, p->initialMonth, p->initialDay, p->hasEarliest, p->hasLatest, p->earliestYear};
  });
  return c;
}

TEST(ProgramScreen, ChooseDatePicksADateOnTheCalendar) {
  CCalcFolder folder;
  CCalcHarness h;
  Enter(h, L"D:=2017.1115");
  ASSERT_TRUE(h.PostText(L"CHOOSEDATE(D,\"When\",2017.0101)"));
  ASSERT_TRUE(h.PostKey(K_Enter));
  h.WaitIdle();
  TCalendar c = Calendar(h);
  ASSERT_TRUE(c.open) << "the calendar waits for the user";
  EXPECT_EQ(c.title, L"When");
  EXPECT_EQ(std::make_tuple(c.year, c.month, c.day), std::make_tuple(2017L, 11L, 15L));
  EXPECT_TRUE(c.hasEarliest);
  EXPECT_EQ(c.earliestYear, 2017);
  EXPECT_FALSE(c.hasLatest);
  ASSERT_TRUE(h.PostKey(K_Right));
  ASSERT_TRUE(h.PostKey(K_Enter));
  h.WaitIdle();
  Settle(h);
  EXPECT_EQ(LoopDepth(h), 1);
  Enter(h, L"D==2017.1116");
  EXPECT_EQ(Ans(h), L"1") << "the day after the one shown";

  // Not a date: the calendar opens on today; cancelling keeps the variable.
  Enter(h, L"E:=5");
  ASSERT_TRUE(h.PostText(L"CHOOSEDATE(E)"));
  ASSERT_TRUE(h.PostKey(K_Enter));
  h.WaitIdle();
  c = Calendar(h);
  ASSERT_TRUE(c.open);
  long y = 0, m = 0, d = 0;
  KeldaGetDateTime(&y, &m, &d, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(std::make_tuple(c.year, c.month, c.day), std::make_tuple(y, m, d));
  ASSERT_TRUE(h.PostKey(K_Esc));
  h.WaitIdle();
  Settle(h);
  EXPECT_EQ(Ans(h), L"0") << "cancelled";
  Enter(h, L"E");
  EXPECT_EQ(Ans(h), L"5");
}

TEST(ProgramScreen, ChooseDateRefusesBoundsThatAreNotDates) {
  CCalcFolder folder;
  CCalcHarness h;
  const struct {
    const wchar_t *entry;
    bool opens;
  } cases[] = {
      {L"CHOOSEDATE(D,\"t\",2017.1345)", false},  // month 13
      {L"CHOOSEDATE(D,2017.0101,7)", false},      // no title: 7 is the latest date
      {L"CHOOSEDATE(D,5,7,9)", true},             // no title, three more: no bound read
      {L"CHOOSEDATE(D,\"t\",2017.0101,2018.0101)", true},
  };
  for (const auto &c : cases) {
    ASSERT_TRUE(h.PostText(c.entry));
    ASSERT_TRUE(h.PostKey(K_Enter));
    h.WaitIdle();
    EXPECT_EQ(Calendar(h).open, c.opens) << c.entry;
    if (c.opens) {
      ASSERT_TRUE(h.PostKey(K_Esc));
      h.WaitIdle();
      Settle(h);
    } else {
      EXPECT_EQ(LastEntry(h).second, L"Invalid input") << c.entry;
    }
  }
}

TEST(ProgramScreen, InputFormStoresTheTypedValue) {
  CCalcFolder folder;
  CCalcHarness h;
  Enter(h, L"A:=1");
  ASSERT_TRUE(h.PostText(L"INPUT(A)"));
  ASSERT_TRUE(h.PostKey(K_Enter));
  h.WaitIdle();
  ASSERT_TRUE(KeyTargetIs<Cdialog>(h)) << "the form waits for the user";
  // Typing goes to the field's entry line; Enter accepts it, and OK closes the form.
  ASSERT_TRUE(h.PostText(L"2+3"));
  h.WaitIdle();
  ASSERT_TRUE(h.PostKey(K_Enter));
  h.WaitIdle();
  Finish(h);
  EXPECT_FALSE(KeyTargetIs<Cdialog>(h));
  EXPECT_EQ(Ans(h), L"1");
  Enter(h, L"A");
  EXPECT_EQ(Ans(h), L"5");
}

// Without a help text of its own, a field's help names the field: the label without its colon put
// into the default help's placeholder.
TEST(ProgramScreen, InputFormsDefaultHelpNamesTheField) {
  CCalcFolder folder;
  CCalcHarness h;
  Enter(h, L"A:=1");
  ASSERT_TRUE(h.PostText(L"INPUT({A,B},\"T\",{\"Side:\"})"));
  ASSERT_TRUE(h.PostKey(K_Enter));
  h.WaitIdle();
  ASSERT_TRUE(KeyTargetIs<Cdialog>(h));
  std::wstring first, second;
  h.RunOnCalc([&](CCalc &) {
    auto *dialog = static_cast<Cdialog *>(Desktop->keyTarget);
    if (dialog->def->editCount < 2) return;
    first = dialog->def->edits[0].statusText;
    second = dialog->def->edits[1].statusText;
  });
  EXPECT_EQ(first, L"Enter a value for Side");
  EXPECT_EQ(second, L"Enter a value for B");
  ASSERT_TRUE(h.PostKey(K_Esc));
  h.WaitIdle();
  Settle(h);
  EXPECT_EQ(Ans(h), L"0") << "cancelled";
}

TEST(ProgramScreen, NotesAndProgramsAsSettings) {
  CCalcFolder folder;
  CCalcHarness h;
  Enter(h, L"Notes(\"memo\"):=\"hello\"");
  EXPECT_EQ(Ans(h), L"1");
  Enter(h, L"Notes(\"memo\")");
  EXPECT_EQ(Ans(h), L"\"hello\"");
  Enter(h, L"Notes(\"memo\"):=\"\"");
  EXPECT_EQ(Ans(h), L"1");
  Enter(h, L"Notes(\"memo\"):=\"\"");
  EXPECT_EQ(Ans(h), L"0");
  Enter(h, L"Programs(\"P1\"):=\"EXPORT P1() BEGIN RETURN 7; END;\"");
  EXPECT_EQ(Ans(h), L"1");
  Enter(h, L"P1()");
  EXPECT_EQ(Ans(h), L"7");
  Enter(h, L"Programs(\"P2\"):=\"EXPORT P2() BEGIN RETURN (; END;\"");
  const std::wstring where = Ans(h);
  ASSERT_GE(where.size(), 5u);
  EXPECT_EQ(where.front(), L'{') << where;
  EXPECT_EQ(std::count(where.begin(), where.end(), L','), 1) << "the two numbers of the error's position: " << where;
  Enter(h, L"Programs(\"../x\"):=\"1\"");
  Enter(h, L"Programs()");
  EXPECT_EQ(Ans(h), L"{\"P1\",\"P2\"}") << "a refused name makes no program";
}

// A program's drawing shows until the main loop redraws the windows: the screen is read in the
// same job on the firmware thread as the program runs.
TEST(ProgramScreen, DrawMenuDrawsTheSoftKeysAndFreezeHoldsTheScreen) {
  CCalcFolder folder;
  CCalcHarness h;
  // The screen's own pixels, below every window.
  auto pixel = [](long x, long y) { return Desktop->pixels[y * Desktop->width + x] & 0xFFFFFF; };
  h.RunOnCalc([&](CCalc &) {
    TZQObj *r = EvalText(L"RECT_P(0,0,319,239,#FF0000h,#FF0000h);DRAWMENU(\"A\",\"B\")");
    EXPECT_EQ(Printed(r), L"1");
    r->Delete();
    EXPECT_NE(pixel(30, 230), 0xFF0000u) << "the first key covers the bar";
    EXPECT_NE(pixel(300, 230), 0xFF0000u) << "so does the last, empty, key";
    EXPECT_EQ(pixel(160, 120), 0xFF0000u) << "above the bar the drawing stays";
    // Every cell is the same key, 53 pixels apart: a labelled one and an empty one alike below the text.
    EXPECT_EQ(pixel(20, 236), pixel(20 + 2 * 53, 236));
    r = EvalText(L"FREEZE");
    r->Delete();
    EXPECT_TRUE(Desktop->DeskFlag(kDeskNothingToRedraw)) << "the windows are not drawn over the program's drawing";
  });
}

}  // namespace
