// Cells of numeric views: headings, copies, the bottom line in Defn mode, the whole-row and paired
// cursors, sorting and the soft keys of the formula and results tables.
#include <gtest/gtest.h>

#include "tests/numview/numview_test_util.h"

namespace {

TEST_F(NumViewFixture, HeadingsNeverEvaluate) {
  TSettings s("0", "0.1");
  TPowers *v = Open(s, ABCNumView::kZoomable, 3);
  // Opening the view draws it, which may already have evaluated cells, so the count is taken
  // afterwards and only the heading requests below can change it.
  const long evals = v->evals;
  EXPECT_EQ(v->Cell(0, 0), L"X");
  EXPECT_EQ(v->Cell(0, 1), L"F1");
  EXPECT_EQ(v->Cell(0, 3), L"F3");
  // Columns run from 0 for X to 3 for F3; one past the last gives empty text.
  EXPECT_EQ(v->Cell(0, 4), L"");
  EXPECT_EQ(v->evals, evals);
}

TEST_F(NumViewFixture, CopiesQuoteAllButPlainNumbers) {
  TSettings s("0", "0.1");
  TPowers *v = Open(s);
  // The cursor opens on the anchor row, where X is 0. The next row has X = 0.1 and F1 = 0.01,
  // which are easier to tell apart.
  const long row = v->cursorRow + 1;
  struct TCase {
    long row, col;
    const wchar_t *expected;
  };
  const TCase cases[] = {{row, 0, L"0.1"}, {row, 1, L"0.01"}, {0, 0, L"\"X\""}, {0, 1, L"\"F1\""}};
  for (const TCase &c : cases) {
    // Starts as false so that the check below proves the call set it. An owned text is the
    // caller's to release with std::free.
    bool owned = false;
    wchar_t *text = v->GetCellClipboardText(c.row, c.col, owned);
    EXPECT_EQ(std::wstring(text), c.expected) << c.row << "," << c.col;
    EXPECT_TRUE(owned);
    std::free(text);
  }
}

TEST_F(NumViewFixture, DefnModeShowsTheColumnsDefinition) {
  TSettings s("0", "0.1");
  TPowers *v = Open(s);
  v->SetCursor(v->cursorRow, 1, CTableEdit::kCollapse);
  Draw();
  // X is 0 on the anchor row, so the bottom line shows 0 squared until the mode replaces the value
  // with the definition.
  EXPECT_EQ(v->Cell(v->cursorRow, 1, ABCNumView::kForBottom), L"0");
  v->flags |= ABCNumView::kDefnMode;
  EXPECT_EQ(v->Cell(v->cursorRow, 1, ABCNumView::kForBottom), L"X^2");
  // The soft key turns it off again.
  ABCNumView::mi_defn.Click(4);
  EXPECT_EQ(v->flags & ABCNumView::kDefnMode, 0u);
}

TEST_F(NumViewFixture, WholeRowAndPairedCursors) {
  {
    TSettings s("0", "1");
    TPowers *v = Open(s, ABCNumView::kZoomable | ABCNumView::kWholeRow, 3);
    const long before = warnings;
    // The whole row is a single stop, so the column to the right of 0 is 0 again and the Right key
    // can only warn.
    EXPECT_EQ(v->ColRightFrom(0), 0);
    v->LeftRight(nullptr, K_Right);
    EXPECT_EQ(v->cursorCol, 0);
    EXPECT_EQ(warnings, before + 1);
    for (long c = 0; c < 4; ++c) EXPECT_TRUE(v->IsInCursor(v->cursorRow, c)) << c;
    delete v;
  }
  TSettings s("0", "1");
  TPowers *v = Open(s, ABCNumView::kZoomable | ABCNumView::kPaired, 6);
  // X stands alone in column 0. A move right gives the right-hand column of the next pair, a move
  // left the left-hand column of the previous one. Results are not clamped: from 5 the right is 8,
  // past the last column 6, and from 0 the left is -1.
  struct TCase {
    long from, right, left;
  };
  // Pairs (1,2), (3,4), (5,6).
  const TCase cases[] = {{0, 2, -1}, {1, 4, 0}, {2, 4, 0}, {3, 6, 1}, {4, 6, 1}, {5, 8, 3}};
  for (const TCase &c : cases) {
    EXPECT_EQ(v->ColRightFrom(c.from), c.right) << c.from;
    EXPECT_EQ(v->ColLeftFrom(c.from), c.left) << c.from;
  }
  // Column 3 is the left half of its pair, so the cursor takes in 4 but not 5.
  v->SetCursor(v->cursorRow, 3, CTableEdit::kCollapse);
  Draw();
  EXPECT_TRUE(v->IsInCursor(v->cursorRow, 3));
  EXPECT_TRUE(v->IsInCursor(v->cursorRow, 4));
  EXPECT_FALSE(v->IsInCursor(v->cursorRow, 5));
}

TEST_F(NumViewFixture, SortKeepsEqualRowsInOrder) {
  // NaN comes first in both directions and the 3 tagged 10 stays ahead of the one tagged 40, so
  // descending order is not simply ascending order reversed.
  struct TCase {
    bool ascending;
    std::vector<std::wstring> expected;
  };
  // x values with a tag in the second value of each row, so that the two 3s can be told apart.
  const TCase cases[] = {
      {true, {L"NaN", L"20", L"1", L"30", L"3", L"10", L"3", L"40"}},
      {false, {L"NaN", L"20", L"3", L"10", L"3", L"40", L"1", L"30"}},
  };
  for (const TCase &c : cases) {
    TSettings s("0", "1");
    // Eight values make four rows, as the view below is opened with two values per row. Sorting
    // rewrites the store, so each case fills its own.
    s.Rows({"3", "10", "NaN", "20", "1", "30", "3", "40"});
    TPowers *v = Open(s, 0, 1, 2);
    v->BYO_Sort(c.ascending);
    EXPECT_EQ(s.Stored(), c.expected) << c.ascending;
    delete v;
  }
  // By the computed column: F1 = X^2.
  TSettings s("0", "1");
  s.Rows({"-2", "1", "2"});
  TPowers *v = Open(s, 0);
  // The cursor's column chooses the sort key. The squares are 4, 1 and 4, so -2 and 2 tie and must
  // keep their order both ways.
  v->SetCursor(1, 1, CTableEdit::kCollapse);
  Draw();
  v->BYO_Sort(true);
  EXPECT_EQ(s.Stored(), (std::vector<std::wstring>{L"1", L"\u22122", L"2"}));
  v->BYO_Sort(false);
  EXPECT_EQ(s.Stored(), (std::vector<std::wstring>{L"\u22122", L"2", L"1"}));
}

TEST_F(NumViewFixture, SortNeedsTwoRows) {
  TSettings s("0", "1");
  s.Rows({"4"});
  TPowers *v = Open(s, 0);
  EXPECT_FALSE(v->SortAvailable());
  EXPECT_EQ(ABCNumView::mi_sort.GetText(), nullptr);
  // The store is replaced under the open view, and both checks follow its new row count without a
  // redraw.
  s.Rows({"4", "2"});
  EXPECT_TRUE(v->SortAvailable());
  EXPECT_NE(ABCNumView::mi_sort.GetText(), nullptr);
}

TEST_F(NumViewFixture, FormulaTableSoftKeys) {
  // A null key means that the table editor's own item stays in that place, while MenuItemNull
  // means a blank key.
  struct TCase {
    uint32_t type;
    const TMenuItem *keys[6];
  };
  const TCase cases[] = {
      {1, {nullptr, nullptr, &MenuItemNull, &ABCNumView::mi_sort, &ABCNumView::mi_defn, &MenuItemNull}},
      {0,
       {&ABCUnboundedNumView::mi_zoom, nullptr, &ABCNumView::mi_aff_goto, &MenuItemNull, &ABCNumView::mi_defn,
        &MenuItemNull}},
  };
  for (const TCase &c : cases) {
    TSettings s("0", "1");
    // Type 1 is the build-your-own table, here with no rows. Its Sort key is still placed in the
    // menu.
    s.table.type = c.type;
    CNumView *v;
    {
      const Cbitmap::CPlan plan = TablePlan(ABCNumView::kZoomable);
      v = new CNumView(plan, ABCNumView::CRowSource{&s.grating, &s.table}, L"X", 0);
    }
    Draw();
    for (long k = 0; k < 6; ++k) {
      const TMenuItem *expected = c.keys[k] != nullptr ? c.keys[k] : CTableEdit::Menu.items[k];
      EXPECT_EQ(bar->current.items[k], expected) << c.type << " key " << k;
    }
    delete v;
  }
}

TEST_F(NumViewFixture, ResultsTables) {
  CResultsView *v;
  {
    const Cbitmap::CPlan plan = TablePlan(0);
    v = new TResults(plan);
  }
  v->SetItemRange(1, 5);
  Draw();
  // Items 1 to 5 and the heading row make six rows, so each row number equals its item, and the
  // second column shows twice that.
  EXPECT_EQ(v->MaxRows(), 6);
  EXPECT_EQ(v->cursorRow, 1);
  wchar_t buffer[ABCNumView::kTextCapacity + 1];
  EXPECT_EQ(std::wstring(v->TextFor(1, 0, ABCNumView::kForCell, 100, buffer)), L"1");
  EXPECT_EQ(std::wstring(v->TextFor(5, 0, ABCNumView::kForCell, 100, buffer)), L"5");
  EXPECT_EQ(std::wstring(v->TextFor(5, 1, ABCNumView::kForCell, 100, buffer)), L"10");
  EXPECT_FALSE(v->CanEdit(1, 0));
  const long before = warnings;
  // The key counts as handled although nothing can be deleted; the user gets a warning instead.
  EXPECT_TRUE(v->DelClicked());
  EXPECT_EQ(warnings, before + 1);
  delete v;
  TOneColumn *one;
  {
    const Cbitmap::CPlan plan = TablePlan(0);
    one = new TOneColumn(plan);
  }
  Draw();
  // With no fixed heading row, the first row is index 0.
  EXPECT_EQ(one->firstIndex, 0);
  EXPECT_EQ(one->fixedRows, 0);
}

}  // namespace
