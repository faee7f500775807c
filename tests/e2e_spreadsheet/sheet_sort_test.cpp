// Sorting the rows of a block by one of its columns: the order of values, the cells moving with
// their formulas and formats, and what stays.
#include <gtest/gtest.h>

#include "apps/spreadsheet/sheet_sort.h"
#include "apps/spreadsheet/sheet_view.h"
#include "tests/e2e_spreadsheet/sheet_session.h"
#include "tests/support/soft_keys.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"

namespace {

using namespace sheetsession;
using namespace spreadsheet;

// Each pair is compared in both directions, so one table row also proves that swapping the
// operands negates the result.
TEST(SheetSort, ValueOrder) {
  CCalcFolder folder;
  CCalcHarness h;
  h.RunOnCalc([](CCalc &) {
    // The pairs pin the rules. Strings go by character code, so "B" comes before "a". Numbers go
    // by value, so 2 precedes 10, and a number precedes a string even when the string reads as a
    // smaller number. Lists are decided by the first differing element, so {1,3} follows {1,2,3},
    // and by length only when one is the start of the other. A value with an imaginary part has no
    // order against a real and counts as equal.
    const struct {
      const wchar_t *a, *b;
      int order;
    } cases[] = {
        {L"\"B\"", L"\"a\"", -1}, {L"\"a\"", L"\"a\"", 0},    {L"2", L"10", -1},
        {L"3", L"3+0*i", 0},      {L"{1,2}", L"{1,2,3}", -1}, {L"{1,3}", L"{1,2,3}", 1},
        {L"10", L"\"9\"", -1},    {L"\"9\"", L"10", 1},       {L"2+i", L"1", 0},
    };
    for (const auto &c : cases) {
      zqObj a(EvalText(c.a)), b(EvalText(c.b));
      EXPECT_EQ(CompareValues(a.Get(), b.Get()), c.order) << c.a << " against " << c.b;
      EXPECT_EQ(CompareValues(b.Get(), a.Get()), -c.order) << c.b << " against " << c.a;
    }
    zqObj one(EvalText(L"1"));
    EXPECT_EQ(CompareValues(nullptr, one.Get()), -1) << "no value first";
    EXPECT_EQ(CompareValues(nullptr, nullptr), 0);
  });
}

// The two orders of sort items are each other's reverse, a missing key included; cells order by
// row, then column.
TEST(SheetSort, ItemAndCellOrders) {
  // The cases hold references to the three items, so the items are declared first and outlive the
  // loop.
  CCalcFolder folder;
  CCalcHarness h;
  h.RunOnCalc([](CCalc &) {
    const TSortItem none{1, zqObj(Nothing())}, two{2, zqObj(EvalText(L"2"))}, ten{3, zqObj(EvalText(L"10"))};
    const struct {
      const TSortItem &a, &b;
      int ascending;
    } cases[] = {{none, two, -1}, {two, ten, -1}, {ten, two, 1}, {two, two, 0}, {none, none, 0}};
    for (const auto &c : cases) {
      SCOPED_TRACE(testing::Message() << c.a.row << " against " << c.b.row);
      EXPECT_EQ(CompareAscending(c.a, c.b), c.ascending);
      // Descending is the negated ascending result, so an item without a key, first in ascending
      // order, comes last here.
      EXPECT_EQ(CompareDescending(c.a, c.b), -c.ascending);
    }
    // Row[0] holds the row and Row[1] the column, each in 16 bits. The braces zero the other
    // fields, so only the position can influence the comparison.
    auto at = [](long row, long col) {
      TSpreadsheet::TCell cell{};
      cell.Row[0] = uint16_t(row);
      cell.Row[1] = uint16_t(col);
      return cell;
    };
    const TSpreadsheet::TCell b2 = at(2, 2), c1 = at(1, 3), a3 = at(3, 1), b1 = at(1, 2);
    // C1 has the greater column (3 against 2) but the smaller row, so the case fails if columns
    // are compared first.
    EXPECT_LT(CompareCellPositions(c1, b2), 0) << "the lower row first, whatever the column";
    EXPECT_GT(CompareCellPositions(a3, b2), 0);
    EXPECT_LT(CompareCellPositions(b1, c1), 0) << "in one row by column";
    EXPECT_GT(CompareCellPositions(c1, b1), 0);
    EXPECT_EQ(CompareCellPositions(b2, b2), 0);
  });
}

// Column B holds 30, 10, 40, 20 in rows 2 to 5. Ascending order takes the old rows 3, 5, 2, 4, so
// column A must read 2, 4, 1, 3 afterwards.
TEST(SheetSort, RowsOfABlockMoveWithTheirFormulas) {
  CCalcFolder folder;
  CCalcHarness h;
  StartSheet(h);
  h.RunOnCalc([](CCalc &) {
    TSpreadsheet *s = CurrentSheet();
    EvalOn(L"A2:A5:={1,2,3,4}");
    EvalOn(L"B2:B5:={30,10,40,20}");
    EvalOn(L"D2:D5:={7,8,9,10}");
    // The single quotes store a formula instead of its value, which gives the sort references to
    // adjust: the A3*2 of old row 3 must read A2*2 once it stands in row 2.
    for (long r = 2; r <= 5; ++r) EvalOn((L"C" + std::to_wstring(r) + L":='A" + std::to_wstring(r) + L"*2'").c_str());
    EvalOn(L"Cell(3,2,6):=255");
    // The selection is rows 2 to 5 of columns 1 to 3. SortBlock is given only the sheet, the key
    // column and the direction, so the block has to be selected before the call.
    EvalOn(L"Cursor:={2,1,5,3}");
    SortBlock(s, 2, false);
    const struct {
      long row;
      const wchar_t *a, *b, *c, *d;
    } rows[] = {
        {2, L"2", L"10", L"A2*2", L"7"},
        {3, L"4", L"20", L"A3*2", L"8"},
        {4, L"1", L"30", L"A4*2", L"9"},
        {5, L"3", L"40", L"A5*2", L"10"},
    };
    for (const auto &r : rows) {
      EXPECT_EQ(ContentOf(s, r.row, 1), r.a) << "row " << r.row;
      EXPECT_EQ(ContentOf(s, r.row, 2), r.b) << "row " << r.row;
      EXPECT_EQ(ContentOf(s, r.row, 3), r.c) << "the relative reference follows its row " << r.row;
      EXPECT_EQ(ContentOf(s, r.row, 4), r.d) << "column D is outside the block";
    }
    // A2 is now 2, so C2 gives 4. A value kept from before the sort would be 2.
    zqObj moved(EvalText(L"C2"));
    EXPECT_EQ(Printed(moved.Get()), L"4") << "values are evaluated again";
    ASSERT_NE(s->find(2, 2), nullptr);
    EXPECT_NE(s->find(2, 2)->Background[1], ColorUnset) << "the text colour moved with B3's 10";
    // The selection is still in place, so the same block is now sorted the other way, starting
    // from rows already in ascending order.
    SortBlock(s, 2, true);
    EXPECT_EQ(ContentOf(s, 2, 2), L"40");
    EXPECT_EQ(ContentOf(s, 5, 2), L"10");
    // The comparison is strict, so two records for one cell would fail as well as two out of
    // order.
    for (int64_t i = 1; i < s->Cells.count; ++i) {
      const auto &p = s->Cells.cells[i - 1], &q = s->Cells.cells[i];
      EXPECT_TRUE(p.row() < q.row() || (p.row() == q.row() && p.col() < q.col())) << "the records stay sorted";
    }
  });
}

// The grid as a user drives it: four values typed down A, a block selected, soft key 6 opens the
// sort menu, the column's submenu and its second order sort the rows descending.
TEST(SheetSort, TheSortMenuSortsTheSelectedBlock) {
  CCalcFolder folder;
  CCalcHarness h;
  homeentry::EnterAndWait(h, L"STARTAPP(\"Spreadsheet\")");
  // Enter stores the text and moves the cursor down, so the four values land in A1 to A4 without
  // any positioning.
  for (const wchar_t *v : {L"1", L"3", L"2", L"4"}) {
    ASSERT_TRUE(h.PostText(v));
    ASSERT_TRUE(h.PostKey(K_Enter));
    h.WaitIdle();
  }
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(ContentOf(CurrentSheet(), 4, 1), L"4");
    EvalOn(L"Cursor:={1,1,4,1}");
  });
  softkeys::Tap(h, 6);
  // The chooser is open when it is the window that receives keys. The window state is read on the
  // calculator's thread, and a null key target casts to null.
  auto chooserOpen = [&] {
    bool open = false;
    h.RunOnCalc([&](CCalc &) { open = dynamic_cast<CChoose2 *>(Desktop->keyTarget) != nullptr; });
    return open;
  };
  ASSERT_TRUE(chooserOpen()) << "the sort menu";
  // Enter opens the column's submenu, Down moves to the second order and the last Enter picks it.
  // Waiting after each key lets the submenu open before the next key arrives.
  for (long key : {long(K_Enter), long(K_Down), long(K_Enter)}) {
    ASSERT_TRUE(h.PostKey(key));
    h.WaitIdle();
  }
  EXPECT_FALSE(chooserOpen());
  h.RunOnCalc([](CCalc &) {
    const wchar_t *expected[] = {L"4", L"3", L"2", L"1"};
    for (long r = 1; r <= 4; ++r) EXPECT_EQ(ContentOf(CurrentSheet(), r, 1), expected[r - 1]) << "row " << r;
  });
}

}  // namespace
