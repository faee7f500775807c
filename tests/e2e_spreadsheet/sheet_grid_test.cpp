// The grid view on a running calculator: cell entry through the command line (values, formulas
// over a selection, spreads of lists and matrices, a syntax error, a table pasted as text), the
// cursor keys and their auto-repeat, deleting and clearing, the text dump of Copy, taps, and the
// pixels of the headers.
#include <gtest/gtest.h>

#include <string>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "apps/spreadsheet/sheet_view.h"
#include "objects/core/buildins.h"
#include "widgets/cmdline/command_line.h"
#include "ui/windows/desktop.h"
#include "tests/e2e_spreadsheet/sheet_session.h"

namespace {

using namespace sheetsession;
using namespace spreadsheet;

// Waits until the calculator is idle, so that the next check sees the key's effect. A failed post
// ends this helper only; the calling test goes on.
void Key(CCalcHarness &h, long key) {
  ASSERT_TRUE(h.PostKey(key));
  h.WaitIdle();
}

// Reads the stored content, not the evaluated value: a formula comes back as its text. The string
// is copied out while on the calculator.
std::wstring Content(CCalcHarness &h, long row, long col) {
  std::wstring out;
  h.RunOnCalc([&](CCalc &) { out = ContentOf(CurrentSheet(), row, col); });
  return out;
}

// The calls below show the modes: 3 gives formulas with their "=", 0 gives values separated by
// commas, 2 gives values with tabs and line ends. The returned buffer belongs to the caller and is
// freed here; null, which free accepts, becomes an empty string.
std::wstring Copy(CCalcHarness &h, long mode) {
  std::wstring out;
  h.RunOnCalc([&](CCalc &calc) {
    wchar_t *text = calc.GetCurrentText(mode);
    if (text != nullptr) out = text;
    free(text);
  });
  return out;
}

// Both coordinates are read in one call on the calculator, so they describe the same moment.
void Cursor(CCalcHarness &h, long &row, long &col) {
  h.RunOnCalc([&](CCalc &) {
    row = CurrentSheet()->CursorRow();
    col = CurrentSheet()->CursorCol();
  });
}

// An entry counts as open while the command line is the target of the keys.
bool EntryOpen(CCalcHarness &h) {
  bool open = false;
  h.RunOnCalc([&](CCalc &) { open = Desktop->keyTarget == TheCommandLine(); });
  return open;
}

TEST(SheetGrid, EndToEnd) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  Type(h, L"5");
  EXPECT_EQ(Content(h, 1, 1), L"5");
  long row = 0, col = 0;
  Cursor(h, row, col);
  EXPECT_EQ(row, 2) << "the entry moves the cursor down";
  EXPECT_EQ(col, 1);
  Type(h, L"=A1*2");
  EXPECT_EQ(Content(h, 2, 1), L"A1*2") << "a formula is kept unevaluated";
  // The formula went into A2 and moved the cursor on to A3, so one step up is needed before
  // copying.
  Key(h, K_Up);
  EXPECT_EQ(Copy(h, 3), L"=A1*2");
  EXPECT_EQ(Copy(h, 0), L"10");
  Key(h, K_Home);
  // On Home the name A2 reads the sheet's cell and gives its value, 5*2, rather than the formula's
  // text.
  homeentry::EnterAndWait(h, L"A2");
  EXPECT_EQ(homeentry::Ans(h), L"10");
}

TEST(SheetGrid, FormulaOverASelectionAndSpreads) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  h.RunOnCalc([](CCalc &) {
    TSpreadsheet *s = CurrentSheet();
    s->FirstRow[2] = 2;
    s->FirstRow[3] = 2;
    // Selects B2:C4 with the cursor at its first cell, which is the cell the typed formula is
    // written for.
    s->Begin(2, 2, 0);
    s->End(4, 3);
  });
  Type(h, L"=A1+1");
  EXPECT_EQ(Content(h, 2, 2), L"A1+1");
  // C4 lies two rows down and one column right of B2, so A1 becomes B3; B3 lies one row down, so
  // there it becomes A2.
  EXPECT_EQ(Content(h, 4, 3), L"B3+1") << "shifted by the cell's offset";
  EXPECT_EQ(Content(h, 3, 2), L"A2+1");
  // A list fills the cursor cell and the two below, and selects them.
  h.RunOnCalc([](CCalc &) {
    TSpreadsheet *s = CurrentSheet();
    // The selection of the previous step is dropped before the cursor moves to E1, so that the
    // list is spread from a single cell.
    s->SelectionOff();
    s->FirstRow[2] = 1;
    s->FirstRow[3] = 5;
  });
  Type(h, L"{1,2,3}");
  EXPECT_EQ(Content(h, 1, 5), L"1");
  EXPECT_EQ(Content(h, 3, 5), L"3");
  h.RunOnCalc([](CCalc &) {
    TSpreadsheet *s = CurrentSheet();
    long r1, c1, r2, c2;
    EXPECT_FALSE(s->GetSelection(r1, c1, r2, c2));
    EXPECT_EQ(r2, 3);
    // Unlike a single value, which moves the cursor down, a spread leaves it on the first cell and
    // selects what it filled.
    EXPECT_EQ(s->CursorRow(), 1);
  });
  Key(h, K_Down);
  h.RunOnCalc([](CCalc &) { EXPECT_FALSE(CurrentSheet()->selectionActive) << "the next arrow drops it"; });
  // A matrix fills a block.
  h.RunOnCalc([](CCalc &) {
    CurrentSheet()->FirstRow[2] = 10;
    CurrentSheet()->FirstRow[3] = 1;
  });
  Type(h, L"[[1,2],[3,4]]");
  // The block starts at the cursor in A10, so the matrix's second row lands in row 11 and its 4 in
  // B11.
  EXPECT_EQ(Content(h, 10, 1), L"1");
  EXPECT_EQ(Content(h, 10, 2), L"2");
  EXPECT_EQ(Content(h, 11, 2), L"4");
}

// The entry has a side effect on the Home variable A, which makes the number of evaluations
// visible: evaluating the text twice, say once to check it and once to store it, would leave 2. A
// is set to 0 on Home before the grid opens.
TEST(SheetGrid, AValueIsEvaluatedOnce) {
  CCalcFolder folder;
  CCalcHarness h;
  homeentry::EnterAndWait(h, L"A:=0");
  StartGrid(h);
  Type(h, L"A:=A+1");
  Key(h, K_Home);
  homeentry::EnterAndWait(h, L"A");
  EXPECT_EQ(homeentry::Ans(h), L"1") << "one evaluation adds one";
}

TEST(SheetGrid, ASyntaxErrorKeepsTheEntryOpen) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  Type(h, L"1+*2");
  // The rejected text must not reach the cell.
  EXPECT_EQ(Content(h, 1, 1), L"");
  Key(h, K_Enter);  // the message box
  EXPECT_TRUE(EntryOpen(h)) << "the line stays open at the error";
  // The first Enter only dismisses the message; it takes On to give up the entry itself.
  Key(h, K_On);
  EXPECT_FALSE(EntryOpen(h));
}

TEST(SheetGrid, ATablePastedAsText) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  // Tabs separate columns and the line end separates rows. The text is posted in one piece with no
  // Enter, and the block from A1 to B2 is filled at once, without leaving an entry open.
  ASSERT_TRUE(h.PostText(L"1\t2\r\n3\t4"));
  h.WaitIdle();
  EXPECT_EQ(Content(h, 1, 1), L"1");
  EXPECT_EQ(Content(h, 1, 2), L"2");
  EXPECT_EQ(Content(h, 2, 1), L"3");
  EXPECT_EQ(Content(h, 2, 2), L"4");
  EXPECT_FALSE(EntryOpen(h));
}

TEST(SheetGrid, CursorKeysAndRepeat) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  long row = 0, col = 0;
  Key(h, K_Up);
  Cursor(h, row, col);
  EXPECT_EQ(row, 0) << "up from row 1 is the header";
  Key(h, K_Down);
  Cursor(h, row, col);
  EXPECT_EQ(row, 1);
  // Down starts the desktop's auto-repeat of the step while the key is held; each repeat steps
  // one row, and at row 10000 the step asks for no more repeats.
  Key(h, K_Down);
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(Desktop->repeatCallback, CursorDownRepeat);
    // The mask has the one bit of the physical key. The shift is made on a 64-bit 1, so key
    // numbers above 31 keep their bit.
    EXPECT_EQ(Desktop->repeatMask, 1ull << PhysicalKey(K_Down));
    EXPECT_EQ(CurrentSheet()->CursorRow(), 2);
    // Calling the callback directly stands for one repeat of the held key. A result of 1 asks for
    // another repeat, 0 ends them.
    EXPECT_EQ(CursorDownRepeat(GridWindow(), nullptr, K_Down), 1u);
    EXPECT_EQ(CurrentSheet()->CursorRow(), 3);
    CurrentSheet()->FirstRow[2] = MaxRows - 1;
    // From row 9999 the first call still steps, to 10000, and returns 1; only the second, which
    // cannot move, returns 0.
    EXPECT_EQ(CursorDownRepeat(GridWindow(), nullptr, K_Down), 1u);
    EXPECT_EQ(CursorDownRepeat(GridWindow(), nullptr, K_Down), 0u) << "the repeat stops at row 10000";
    EXPECT_EQ(CurrentSheet()->CursorRow(), MaxRows);
  });
}

TEST(SheetGrid, DeletingAndClearing) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  h.RunOnCalc([](CCalc &) { CurrentSheet()->FirstRow[2] = 9; });
  Type(h, L"5");
  // Entering the 5 moved the cursor to row 10, so it is put back on row 9 before the blank entry
  // that clears the cell.
  h.RunOnCalc([](CCalc &) { CurrentSheet()->FirstRow[2] = 9; });
  Type(h, L" ");
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(CurrentSheet()->Cells.count, 0) << "a cleared cell leaves no record";
    EXPECT_EQ(CurrentSheet()->MaxRow(), 1);
  });
  // Shift Down goes to the last row in use. If MaxRow had not shrunk with the clearing, the cursor
  // would land on row 9.
  Key(h, KS_Down);
  long row = 0, col = 0;
  Cursor(h, row, col);
  EXPECT_EQ(row, 1) << "the largest row shrank back";
  // Clearing the contents of all of column A creates no record.
  h.RunOnCalc([](CCalc &) {
    TSpreadsheet *s = CurrentSheet();
    s->FirstRow[2] = 0;
    s->Begin(0, 1, 0);
    s->End(0, 1);
    // Begin and End set up a selection at the header of column A; writing the row slots directly
    // then stretches it over rows 1 to MaxRows. Slots 0 and 2 are its two rows, slot 3 is the
    // column at its moving end.
    s->beginRow[0] = 1;
    s->beginRow[2] = MaxRows;
  });
  Key(h, KS_Bksp);
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(CurrentSheet()->Cells.count, 0); });
}

TEST(SheetGrid, TextDumpOfASelection) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  h.RunOnCalc([](CCalc &) {
    EvalOn(L"A1:=5");
    EvalOn(L"B1:='A1*2'");
    EvalOn(L"A2:=7");
    TSpreadsheet *s = CurrentSheet();
    s->Begin(1, 1, 1);
    s->End(1, 2);
  });
  EXPECT_EQ(Copy(h, 3), L"5\t=A1*2");
  EXPECT_EQ(Copy(h, 0), L"5,10");
  // Extends the selection to the empty B2. Its field is still written, so the second line ends in
  // a tab and both lines keep two fields.
  h.RunOnCalc([](CCalc &) { CurrentSheet()->End(2, 2); });
  EXPECT_EQ(Copy(h, 2), L"5\t10\r\n7\t");
}

TEST(SheetGrid, HeadersAndTaps) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  long headerHeight = 0, firstWidth = 0, top = 0;
  h.RunOnCalc([&](CCalc &) {
    CSpreadsheet *g = GridWindow();
    headerHeight = g->CalcFirstRowHeight();
    firstWidth = g->CalcFirstColumnWidth(0);
    // The grid's own functions take coordinates relative to the window, while pixels and touches
    // of the harness are on the screen; top converts between them.
    top = g->y;
    for (long c = 1; c <= 5; ++c) EXPECT_EQ(ColWidthAt(CurrentSheet(), c), 64);
    EXPECT_EQ(g->FindColByX(firstWidth + 2), 1);
    // Column A starts at firstWidth+1 and takes 64 pixels plus one for its separator, so column B
    // starts 65 further on; the last +1 is a pixel inside it.
    EXPECT_EQ(g->FindColByX(firstWidth + 1 + 65 + 1), 2);
    EXPECT_EQ(g->FindRowByY(headerHeight - 1), 0);
  });
  // The column separators stand every 65 pixels in the foreground colour.
  const unsigned fg = h.Pixel(firstWidth + 1 + 64, top + headerHeight / 2);
  // The mask drops the top byte, so only the colour is compared, with black as the foreground.
  EXPECT_EQ(fg & 0xFFFFFF, 0u) << "the separator after column A";
  // A tap on C3 moves the cursor there; a double tap on a column header fits it (at least 20).
  long rowHeight = 0;
  h.RunOnCalc([&](CCalc &) { rowHeight = RowHeightAt(CurrentSheet(), 1); });
  // Skips the header and two whole columns of 64+1 pixels, then goes 10 into the third; likewise
  // two rows with their separators, then 3 into the third. That is C3.
  const long x = firstWidth + 1 + 2 * 65 + 10, y = top + headerHeight + 1 + 2 * (rowHeight + 1) + 3;
  h.Touch(x, y, 0);
  h.Release(0);
  h.WaitIdle();
  long row = 0, col = 0;
  Cursor(h, row, col);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(col, 3);
  for (int tap = 0; tap < 2; ++tap) {
    h.Touch(x, top + 2, 0);
    h.Release(0);
    h.WaitIdle();
    // The 300 that pass on the clock between the taps must still count as one double tap.
    h.Advance(300);
  }
  h.RunOnCalc([](CCalc &) {
    const TSpreadsheet::TCell *header = CurrentSheet()->find(0, 3);
    ASSERT_NE(header, nullptr) << "the double tap fitted column C";
    // Column C holds nothing, so fitting it falls from 64 to the minimum of 20 instead of a
    // content width.
    EXPECT_EQ(header->size, 20);
  });
  // With an entry open a tap types the reference; column 7's header types g:g.
  ASSERT_TRUE(h.PostText(L"="));
  h.WaitIdle();
  // The same point still hits C3 although the column has shrunk to 20 pixels, because x is only 10
  // pixels inside it.
  h.Touch(x, y, 0);
  h.Release(0);
  h.WaitIdle();
  EXPECT_EQ(h.KeyTargetText(), L"=C3");
}

}  // namespace

namespace {

using namespace sheetsession;
using namespace spreadsheet;

TEST(SheetGrid, PageMovesAndClearingTheSheet) {
  CCalcFolder folder;
  CCalcHarness h;
  homeentry::EnterAndWait(h, L"STARTAPP(\"Spreadsheet\")");
  long visible = 0;
  h.RunOnCalc([&](CCalc &) {
    CSpreadsheet *g = GridWindow();
    ASSERT_NE(g, nullptr);
    // The row at the last pixel above the grid's bottom edge, which is where the first page move
    // should stop.
    visible = g->FindRowByY(g->CalcBottomY() - 1);
  });
  ASSERT_TRUE(h.PostKey(KA_Down));
  h.WaitIdle();
  long row = 0;
  h.RunOnCalc([&](CCalc &) { row = CurrentSheet()->CursorRow(); });
  EXPECT_EQ(row, visible) << "first to the last row in view";
  ASSERT_TRUE(h.PostKey(KA_Down));
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) { row = CurrentSheet()->CursorRow(); });
  EXPECT_GT(row, visible) << "then a page on";
  ASSERT_TRUE(h.PostKey(KA_Up));
  h.WaitIdle();
  ASSERT_TRUE(h.PostKey(KA_Up));
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) { EXPECT_EQ(CurrentSheet()->CursorRow(), 1); });
  // Shift Esc asks before the whole sheet goes.
  h.RunOnCalc([](CCalc &) {
    EvalOn(L"A1:=5");
    EvalOn(L"Cell(0,2,5):=3");
    // Together with A1 and the column header record, this gives the clearing three different
    // things to reset: a cell, a column's record and the width slot, which goes back to -1.
    CurrentSheet()->ColWidth[0] = 80;
  });
  ASSERT_TRUE(h.PostKey(KS_Esc));
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(CurrentSheet()->Cells.count, 1) << "nothing before the answer"; });
  ASSERT_TRUE(h.PostKey(K_Enter));
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    TSpreadsheet *s = CurrentSheet();
    EXPECT_EQ(s->Cells.count, 0);
    EXPECT_EQ(s->Cols.count, 0);
    EXPECT_EQ(s->ColWidth[0], -1);
    EXPECT_EQ(s->MaxRow(), 1);
  });
}

TEST(SheetGrid, ProgramsGetAndSetCellsByIndex) {
  CCalcFolder folder;
  CCalcHarness h;
  homeentry::EnterAndWait(h, L"STARTAPP(\"Spreadsheet\")");
  h.RunOnCalc([](CCalc &) {
    // SetCell and GetCell count from 0 with the row first, while the sheet counts from 1: (1,2) is
    // row 2, column 3, or C2. SetCell also moves the cursor there, without the step down that a
    // typed entry makes.
    EXPECT_TRUE(SetCell(L"5", 1, 2));
    EXPECT_EQ(ContentOf(CurrentSheet(), 2, 3), L"5");
    EXPECT_EQ(CurrentSheet()->CursorRow(), 2) << "the cursor stays on C2";
    EXPECT_EQ(CurrentSheet()->CursorCol(), 3);
    EXPECT_TRUE(SetCell(L"=C2*2", 0, 0));
    // The text is allocated for the caller, who frees it, and a formula is returned with its "=".
    // An empty cell gives null, so the result has to be checked before use.
    wchar_t *text = GetCell(0, 0);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, L"=C2*2");
    free(text);
    EXPECT_EQ(GetCell(5, 5), nullptr) << "an empty cell";
  });
}

TEST(SheetGrid, ALongPressStartsASelection) {
  CCalcFolder folder;
  CCalcHarness h;
  homeentry::EnterAndWait(h, L"STARTAPP(\"Spreadsheet\")");
  long x = 0, y = 0;
  h.RunOnCalc([&](CCalc &) {
    CSpreadsheet *g = GridWindow();
    // One column with its separator and 10 pixels more reach column B; y does the same for row 2,
    // so the press lands on B2.
    x = g->CalcFirstColumnWidth(0) + 1 + 65 + 10;
    y = g->y + g->CalcFirstRowHeight() + 1 + RowHeightAt(CurrentSheet(), 1) + 1 + 3;
  });
  // The gesture recogniser's long press, as it reaches the grid, then a drag of the finger.
  h.RunOnCalc([&](CCalc &) {
    CSpreadsheet *g = GridWindow();
    TMouseEvent press{msgLongPress, x, y - g->y, 0, 0, 0, nullptr};
    EXPECT_TRUE(g->MouseEvent(&press, false));
    // One column right and one row down from the press, which is C3. The grid's y is taken off
    // because MouseEvent expects window coordinates.
    TMouseEvent drag{msgDrag, x + 65, y - g->y + RowHeightAt(CurrentSheet(), 1) + 1, 0, 0, 0, nullptr};
    EXPECT_TRUE(g->MouseEvent(&drag, false));
    EXPECT_EQ(CurrentSheet()->beginRow[2], 3) << "the drag extends the selection";
    EXPECT_EQ(CurrentSheet()->beginRow[3], 3);
    // Puts the cursor back on B2, the start of the selection, for the checks that follow.
    CurrentSheet()->FirstRow[2] = CurrentSheet()->FirstRow[3] = 2;
  });
  h.RunOnCalc([](CCalc &) {
    const TSpreadsheet *s = CurrentSheet();
    EXPECT_TRUE(s->selectionActive);
    EXPECT_EQ(s->CursorRow(), 2);
    EXPECT_EQ(s->CursorCol(), 2);
    EXPECT_TRUE(s->IsInSelection(2, 2));
  });
}

}  // namespace

namespace {

using namespace sheetsession;
using namespace spreadsheet;

// "=" and then a CAS command as a menu inserts it: the entry turns into a CAS formula and the
// command loses its "CAS." prefix; the formula is kept as its text.
TEST(SheetGrid, ACasCommandAfterTheEqualsSignMakesACasFormula) {
  CCalcFolder folder;
  CCalcHarness h;
  homeentry::EnterAndWait(h, L"STARTAPP(\"Spreadsheet\")");
  ASSERT_TRUE(h.PostText(L"="));
  // Posted as a separate piece, as a menu inserts a command: the prefix is dropped only because
  // the entry so far is an "=".
  ASSERT_TRUE(h.PostText(L"CAS.expand("));
  ASSERT_TRUE(h.PostText(L"(x+1)^2)"));
  h.WaitIdle();
  EXPECT_EQ(h.KeyTargetText(), L"=expand((x+1)^2)");
  h.RunOnCalc([](CCalc &) { EXPECT_TRUE(GridWindow()->casEntry) << "the CAS key is on"; });
  ASSERT_TRUE(h.PostKey(K_Enter));
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    const TSpreadsheet::TCell *a1 = CurrentSheet()->find(1, 1);
    ASSERT_NE(a1, nullptr);
    ASSERT_EQ(a1->content->Kind(), ZQObjCall);
    // The cell holds a call of the CAS built-in whose single checked argument is the formula's
    // text, so the expression stays unexpanded in the cell.
    EXPECT_EQ(a1->content->Function()->row, &BuildIns[BuildInsCas]);
    EXPECT_STREQ(a1->content->Function()->Arg(0)->String()->Text(), L"expand((x+1)^2)");
    bool cas = false;
    // ItemText takes the wrapping call off again: it returns the text as it was typed, with "=",
    // and reports the CAS form through the flag. The buffer is the caller's to free.
    wchar_t *text = CSpreadsheet::ItemText(true, false, &cas, 1, 1);
    EXPECT_TRUE(cas);
    EXPECT_STREQ(text, L"=expand((x+1)^2)");
    free(text);
  });
}

}  // namespace
