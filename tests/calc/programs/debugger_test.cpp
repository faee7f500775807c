// The program debugger on the running calculator: a program run under DEBUG from Home stops before
// its statements in the debugger window, which shows the source with the statement's line
// highlighted, swaps to the program's screen, watches names and expressions, and lets the program
// go on or stop.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <thread>
#include <vector>

#include "kit/core/program.h"
#include "calc/core/calc.h"
#include "calc/views/programs/program_editor.h"
#include "eqw/edit/editor_window.h"
#include "calc/views/programs/debugger.h"
#include "calc/core/views.h"
#include "objects/eval/eval.h"
#include "tests/support/calc_programs.h"
#include "tests/support/harness_calc.h"
#include "widgets/cmdline/command_line.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/window_hooks.h"

namespace {

// Waits until a debugger is shown (or, with false, until none is).
bool WaitForDebugger(CCalcHarness &harness, bool shown = true) {
  for (long tries = 0; tries < 400; ++tries) {
    bool now = false;
    harness.RunOnCalc([&](CCalc &) { now = CDebWindow::Shown() != nullptr; });
    if (now == shown) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// Types an entry at Home and runs it.
void RunAtHome(CCalcHarness &harness, const wchar_t *entry) {
  ASSERT_TRUE(harness.PostText(entry));
  ASSERT_TRUE(harness.PostKey(K_Enter));
}

struct TPause {
  long line = -1;
  long top = -1;
  bool source = false;
  std::wstring title;
  std::wstring statement;
};

TPause Paused(CCalcHarness &harness) {
  TPause p;
  harness.WaitIdle();
  harness.RunOnCalc([&](CCalc &) {
    CDebWindow *w = CDebWindow::Shown();
    if (w == nullptr) return;
    p.line = w->currentLine;
    p.top = w->TopLine();
    p.source = w->sourceShown != 0;
    p.title = w->titleText != nullptr ? w->titleText : L"";
    p.statement = w->statementText != nullptr ? w->statementText : L"";
  });
  return p;
}

// Presses a key of the paused debugger and waits until the pause it ends is over: the next pause
// is shown (on another line) or none is. Keys queued together would all reach the first window.
void Press(CCalcHarness &harness, long key) {
  long before = -2;
  harness.RunOnCalc([&](CCalc &) { before = CDebWindow::Shown() != nullptr ? CDebWindow::Shown()->currentLine : -2; });
  ASSERT_TRUE(harness.PostKey(key));
  for (long tries = 0; tries < 400; ++tries) {
    long now = -2;
    harness.WaitIdle();
    harness.RunOnCalc([&](CCalc &) { now = CDebWindow::Shown() != nullptr ? CDebWindow::Shown()->currentLine : -2; });
    if (now != before) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Waits until the keys posted so far are handled and their drawing is presented.
void Drawn(CCalcHarness &harness) {
  harness.WaitIdle();
  harness.RunOnCalc([](CCalc &) {});
}

// A pixel of a line's band on the right, where no text is drawn.
unsigned BandPixel(CCalcHarness &harness, long line, long top) {
  const long fh = FontGetHeight(CalcFontSizeIndex());
  return harness.Pixel(300, 20 + (line - top) * fh + fh / 2);
}

TEST(Debugger, TheLineOfTheStatementIsFoundAndHighlighted) {
  struct TCase {
    const wchar_t *source;
    long line;  // of the paused statement, from 0
  };
  const TCase cases[] = {
      {L"EXPORT Go() BEGIN A:=1; END;", 0},           // one line without a line feed
      {L"EXPORT Go()\nBEGIN\nA:=1; END;", 2},         // the last line without a final line feed
      {L"EXPORT Go()\nBEGIN\n\n  A:=1;\nEND;\n", 3},  // a line in the middle
  };
  for (const TCase &c : cases) {
    CCalcFolder folder;
    CCalcHarness harness([&](CCalc &calc) { AddProgram(calc, L"Dbg", c.source); });
    RunAtHome(harness, L"DEBUG(Go())");
    ASSERT_TRUE(WaitForDebugger(harness)) << c.source;
    const TPause p = Paused(harness);
    EXPECT_TRUE(p.source) << c.source;
    EXPECT_EQ(p.line, c.line) << c.source;
    EXPECT_EQ(p.title, L"Dbg.Go");
    EXPECT_EQ(BandPixel(harness, p.line, p.top) & 0xFFFFFF, ThemeColour(4) & 0xFFFFFF) << c.source;
    if (p.line > 0) {
      EXPECT_EQ(BandPixel(harness, p.line - 1, p.top) & 0xFFFFFF, ThemeColour(2) & 0xFFFFFF) << c.source;
    }
    ASSERT_TRUE(harness.PostKey(K_Enter));  // Cont
    ASSERT_TRUE(WaitForDebugger(harness, false));
  }
}

TEST(Debugger, LineRangesIncludeBothEnds) {
  // "ab\ncd" (no final line feed): lines start at 0 and 3, the text ends at 5.
  const std::vector<int64_t> starts = {0, 3, 5};
  EXPECT_EQ(CDebWindow::LineOf(starts, 0), 0);
  EXPECT_EQ(CDebWindow::LineOf(starts, 2), 0);
  EXPECT_EQ(CDebWindow::LineOf(starts, 3), 1) << "the start of a line belongs to it (the last match wins)";
  EXPECT_EQ(CDebWindow::LineOf(starts, 4), 1);
}

// 40 lines, the statements on lines 3 and 30 (from 1).
std::wstring FortyLines() {
  std::wstring text = L"EXPORT Go()\nBEGIN\nA:=0;\n";
  for (long line = 4; line < 30; ++line) text += L"// " + std::to_wstring(line) + L"\n";
  text += L"A:=1;\n";
  for (long line = 31; line < 40; ++line) text += L"// " + std::to_wstring(line) + L"\n";
  text += L"END;";
  return text;
}

TEST(Debugger, APausedStatementBelowTheViewScrollsToTheSecondToLastLine) {
  CCalcFolder folder;
  CCalcHarness harness([](CCalc &calc) { AddProgram(calc, L"Dbg", FortyLines()); });
  RunAtHome(harness, L"DEBUG(Go())");
  ASSERT_TRUE(WaitForDebugger(harness));
  EXPECT_EQ(Paused(harness).line, 2);
  // The table takes the room below five lines of source.
  harness.RunOnCalc([](CCalc &) {
    CDebWindow *w = CDebWindow::Shown();
    const long fh = FontGetHeight(CalcFontSizeIndex());
    w->varEdit->SetHeight(w->height - (20 + 5 * fh));
    ASSERT_EQ((w->varEdit->y + fh - 21) / fh, 5);
  });
  Press(harness, K_Right);  // Step
  const TPause p = Paused(harness);
  EXPECT_EQ(p.line, 29);
  EXPECT_EQ(p.top + 1, 27) << "line 30 is the second-to-last of the five shown";
  EXPECT_EQ(BandPixel(harness, p.line, p.top) & 0xFFFFFF, ThemeColour(4) & 0xFFFFFF);
  ASSERT_TRUE(harness.PostKey(K_Enter));
  ASSERT_TRUE(WaitForDebugger(harness, false));
}

TEST(Debugger, SwapShowsTheProgramsScreenUntilAnyKey) {
  CCalcFolder folder;
  CCalcHarness harness(
      [](CCalc &calc) { AddProgram(calc, L"Dbg", L"EXPORT Go()\nBEGIN\nRECT_P(0,0,319,239,#FF0000h);\nA:=1;\nEND;"); });
  RunAtHome(harness, L"DEBUG(Go())");
  ASSERT_TRUE(WaitForDebugger(harness));
  Press(harness, K_Right);  // Step: the rectangle is drawn
  ASSERT_EQ(Paused(harness).line, 3);
  EXPECT_NE(harness.Pixel(160, 60) & 0xFFFFFF, 0xFF0000u) << "the debugger covers the program's screen";
  ASSERT_TRUE(harness.PostKey(K_Plot));  // Swap
  Drawn(harness);
  EXPECT_EQ(harness.Pixel(160, 60) & 0xFFFFFF, 0xFF0000u);
  // The press-any-key notice stands over the saved screen, on its bottom line at the right.
  long notice = 0;
  for (long y = 240 - FontGetHeight(1); y < 240; ++y)
    for (long x = 120; x < 320; ++x) notice += (harness.Pixel(x, y) & 0xFFFFFF) != 0xFF0000u;
  EXPECT_GT(notice, 0) << "the notice is drawn";
  EXPECT_EQ(harness.Pixel(10, 240 - FontGetHeight(1) / 2) & 0xFFFFFF, 0xFF0000u) << "the saved screen around it";
  bool swapped = false;
  harness.RunOnCalc([&](CCalc &) { swapped = CDebWindow::Shown()->showScreen != 0; });
  EXPECT_TRUE(swapped);
  // Any key returns without acting: Enter would otherwise let the program go on.
  ASSERT_TRUE(harness.PostKey(K_Enter));
  Drawn(harness);
  const TPause back = Paused(harness);
  EXPECT_EQ(back.line, 3) << "still paused";
  EXPECT_NE(harness.Pixel(160, 60) & 0xFFFFFF, 0xFF0000u);
  ASSERT_TRUE(harness.PostKey(K_Esc));  // Stop
  ASSERT_TRUE(WaitForDebugger(harness, false));
}

std::wstring CellText(CCalcHarness &harness, long row, long col) {
  std::wstring text;
  harness.RunOnCalc([&](CCalc &) {
    CDebWindow *w = CDebWindow::Shown();
    if (w == nullptr) return;
    CTableEdit::CItem *item = w->varEdit->GetCell(row, col);
    text = item->text != nullptr ? item->text : L"";
    delete item;
  });
  return text;
}

long WatchRows(CCalcHarness &harness) {
  long rows = -1;
  harness.RunOnCalc([&](CCalc &) {
    if (CDebWindow *w = CDebWindow::Shown()) rows = w->varEdit->MaxRows();
  });
  return rows;
}

TEST(Debugger, WatchedNamesShowAndChangeTheProgramsValues) {
  CCalcFolder folder;
  CCalcHarness harness([](CCalc &calc) {
    AddProgram(calc, L"Dbg", L"EXPORT vg:=7;\nEXPORT Go()\nBEGIN\nLOCAL a,b;\na:=2;\nb:=3;\nRETURN a*b+vg;\nEND;");
  });
  RunAtHome(harness, L"DEBUG(Go())");
  ASSERT_TRUE(WaitForDebugger(harness));
  // One key at a time: keys queued together all reach the first pause's window.
  for (int i = 0; i < 3; ++i) Press(harness, K_Right);
  ASSERT_EQ(Paused(harness).line, 6) << "before RETURN";
  // A tap on the table gives it the keys; a typed name or expression goes into the name column.
  harness.Touch(60, 200, 0);
  harness.Release(0);
  harness.WaitIdle();
  for (const wchar_t *name : {L"a+b", L"vg", L"a"}) {
    ASSERT_TRUE(harness.PostText(name));
    ASSERT_TRUE(harness.PostKey(K_Enter));
    harness.WaitIdle();
    harness.RunOnCalc([](CCalc &) {
      CDebWindow *w = CDebWindow::Shown();
      w->varEdit->SetCursor(w->varEdit->MaxRows() - 1, 0, CTableEdit::kCollapse);
    });
  }
  ASSERT_EQ(WatchRows(harness), 4);
  EXPECT_EQ(CellText(harness, 0, 0), L"a+b");
  EXPECT_EQ(CellText(harness, 0, 1), L"5") << "an expression over the locals";
  EXPECT_EQ(CellText(harness, 1, 1), L"7") << "a global of the program";
  EXPECT_EQ(CellText(harness, 2, 1), L"2") << "a local";
  // A value typed into the value column is stored into the local.
  harness.RunOnCalc([](CCalc &) { CDebWindow::Shown()->varEdit->SetCursor(2, 1, CTableEdit::kCollapse); });
  ASSERT_TRUE(harness.PostText(L"10"));
  ASSERT_TRUE(harness.PostKey(K_Enter));
  harness.WaitIdle();
  EXPECT_EQ(CellText(harness, 2, 1), L"10");
  EXPECT_EQ(CellText(harness, 0, 1), L"13");
  // Backspace removes the cursor row's name.
  harness.RunOnCalc([](CCalc &) { CDebWindow::Shown()->varEdit->SetCursor(1, 0, CTableEdit::kCollapse); });
  ASSERT_TRUE(harness.PostKey(K_Bksp));
  harness.WaitIdle();
  ASSERT_EQ(WatchRows(harness), 3);
  EXPECT_EQ(CellText(harness, 1, 0), L"a");
  // Clear empties the list.
  ASSERT_TRUE(harness.PostKey(KS_Esc));
  harness.WaitIdle();
  EXPECT_EQ(WatchRows(harness), 1);
  ASSERT_TRUE(harness.PostKey(K_Enter));  // Cont
  ASSERT_TRUE(WaitForDebugger(harness, false));
}

TEST(Debugger, TheWatchListCarriesOverToTheNextPauseUntilCleared) {
  CCalcFolder folder;
  CCalcHarness harness(
      [](CCalc &calc) { AddProgram(calc, L"Dbg", L"EXPORT Go()\nBEGIN\nLOCAL a:=1;\na:=2;\na:=3;\nEND;"); });
  RunAtHome(harness, L"DEBUG(Go())");
  ASSERT_TRUE(WaitForDebugger(harness));
  Press(harness, K_Right);
  harness.Touch(60, 200, 0);
  harness.Release(0);
  harness.WaitIdle();
  ASSERT_TRUE(harness.PostText(L"a"));
  ASSERT_TRUE(harness.PostKey(K_Enter));
  harness.WaitIdle();
  EXPECT_EQ(CellText(harness, 0, 1), L"1");
  // The table's own Step key; the next pause shows the same names with the new values.
  harness.RunOnCalc([](CCalc &) { ASSERT_TRUE(WindowHooks.menuBar->Pressed(2)); });
  for (long tries = 0; tries < 400 && Paused(harness).line != 4; ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(Paused(harness).line, 4);
  EXPECT_EQ(CellText(harness, 0, 0), L"a");
  EXPECT_EQ(CellText(harness, 0, 1), L"2");
  harness.RunOnCalc([](CCalc &) { CDebWindow::Shown()->varEdit->FocusAndRaise(); });
  ASSERT_TRUE(harness.PostKey(K_Enter));  // Enter in the table: Cont
  ASSERT_TRUE(WaitForDebugger(harness, false));
  // A second run is a new evaluation with a new list.
  RunAtHome(harness, L"DEBUG(Go())");
  ASSERT_TRUE(WaitForDebugger(harness));
  EXPECT_EQ(WatchRows(harness), 1);
  ASSERT_TRUE(harness.PostKey(K_Esc));
  ASSERT_TRUE(WaitForDebugger(harness, false));
}

TEST(Debugger, StepSkipAndStopActOnTheEvaluation) {
  CCalcFolder folder;
  CCalcHarness harness([](CCalc &calc) {
    AddProgram(calc, L"Dbg",
               L"Inner()\nBEGIN\nB:=B+1;\nB:=B+1;\nEND;\n"
               L"EXPORT Go()\nBEGIN\nB:=0;\nInner();\nB:=B+10;\nB:=B+100;\nEND;");
  });
  RunAtHome(harness, L"DEBUG(Go())");
  ASSERT_TRUE(WaitForDebugger(harness));
  EXPECT_EQ(Paused(harness).line, 7);
  Press(harness, K_Right);  // Step to Inner()
  EXPECT_EQ(Paused(harness).line, 8);
  Press(harness, K_Down);  // Skip runs Inner without stopping inside
  EXPECT_EQ(Paused(harness).line, 9);
  EXPECT_EQ(Paused(harness).title, L"Dbg.Go");
  Press(harness, K_Right);
  EXPECT_EQ(Paused(harness).line, 10);
  ASSERT_TRUE(harness.PostKey(K_Esc));  // Stop: the last statement never runs
  ASSERT_TRUE(WaitForDebugger(harness, false));
  harness.PostText(L"B");
  harness.PostKey(K_Enter);
  harness.WaitIdle();
  EXPECT_NE(harness.KeyTargetText().find(L"12"), std::wstring::npos) << harness.KeyTargetText().c_str();
}

TEST(Debugger, EditStopsTheProgramAndOpensItsEditorAtTheStatement) {
  CCalcFolder folder;
  CCalcHarness harness([](CCalc &calc) { AddProgram(calc, L"Dbg", L"EXPORT Go()\nBEGIN\nA:=1;\nEND;"); });
  RunAtHome(harness, L"DEBUG(Go())");
  ASSERT_TRUE(WaitForDebugger(harness));
  harness.RunOnCalc([](CCalc &) { CDebWindow::Edit(); });
  harness.WaitIdle();
  // The question box; OK stops the program and asks for the editor at the statement.
  ASSERT_TRUE(harness.PostKey(K_Enter));
  ASSERT_TRUE(WaitForDebugger(harness, false));
  // The editor's view is queued for the top of a later pass of the outermost loop.
  bool editing = false;
  for (int i = 0; i < 20 && !editing; ++i) {
    harness.WaitIdle();
    harness.RunOnCalc([&](CCalc &calc) { editing = calc.currentView == &SystemViews.rows[ViewProgramEditor]; });
  }
  harness.RunOnCalc([](CCalc &calc) {
    EXPECT_EQ(calc.currentView, &SystemViews.rows[ViewProgramEditor]);
    ASSERT_NE(programs::Editor(), nullptr);
    EXPECT_EQ(programs::Editor()->eq->GetCursorPosition(), 18u) << "the character position of A:=1";
  });
}

// Inside a FOR body the debugger keeps the program's source with the statement's line and the
// function's title, and Edit opens the editor at that statement.
TEST(Debugger, InsideALoopBodyTheSourceTitleAndEditStay) {
  CCalcFolder folder;
  CCalcHarness harness(
      [](CCalc &calc) { AddProgram(calc, L"Dbg", L"EXPORT Go()\nBEGIN\nFOR N FROM 1 TO 2 DO\n  A:=N;\nEND;\nEND;"); });
  RunAtHome(harness, L"DEBUG(Go())");
  ASSERT_TRUE(WaitForDebugger(harness));
  EXPECT_EQ(Paused(harness).line, 2);
  Press(harness, K_Right);  // Step into the loop's body
  const TPause p = Paused(harness);
  EXPECT_EQ(p.statement, L"A:=N");
  EXPECT_TRUE(p.source);
  EXPECT_EQ(p.line, 3);
  EXPECT_EQ(p.title, L"Dbg.Go");
  EXPECT_EQ(BandPixel(harness, p.line, p.top) & 0xFFFFFF, ThemeColour(4) & 0xFFFFFF);
  ASSERT_TRUE(harness.PostKey(210));  // Edit
  harness.WaitIdle();
  ASSERT_TRUE(harness.PostKey(K_Enter));  // the question's OK
  ASSERT_TRUE(WaitForDebugger(harness, false));
  bool editing = false;
  for (int i = 0; i < 20 && !editing; ++i) {
    harness.WaitIdle();
    harness.RunOnCalc([&](CCalc &calc) { editing = calc.currentView == &SystemViews.rows[ViewProgramEditor]; });
  }
  harness.RunOnCalc([](CCalc &calc) {
    EXPECT_EQ(calc.currentView, &SystemViews.rows[ViewProgramEditor]);
    ASSERT_NE(programs::Editor(), nullptr);
    EXPECT_EQ(programs::Editor()->eq->GetCursorPosition(), 41u) << "the character position of A:=N";
  });
}

}  // namespace
