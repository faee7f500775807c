// The sheet's functions on a running calculator: the sums through the calculator's operators, and
// the cell functions clearing and counting records by index ranges.
#include <gtest/gtest.h>

#include <string>

#include "apps/spreadsheet/sheet_funcs.h"
#include "tests/e2e_spreadsheet/sheet_session.h"

namespace {

using namespace sheetsession;
using namespace spreadsheet;

// The expected values show that nested lists are flattened: SUM({1,{2,{3}}},4) adds 1+2+3+4 to 10,
// and AVERAGE({1,{2,4}},3) divides 10 by four numbers, giving 2.5. An empty list adds nothing to
// the count, so AVERAGE({1,2},{}) is 3/2.
TEST(SheetFuncs, SumsAndAverages) {
  CCalcFolder folder;
  CCalcHarness h;
  StartSheet(h);
  h.RunOnCalc([](CCalc &) {
    const struct {
      const wchar_t *text;
      const wchar_t *value;
    } cases[] = {
        {L"SUM({1,{2,{3}}},4)", L"10"},
        {L"SUM(2,3)", L"5"},
        {L"SUM({1,2},{10,20})", L"33"},
        {L"SUM(7)", L"7"},
        {L"AVERAGE(5)", L"5"},
        {L"AVERAGE({1,2},{})", L"1.5"},
        {L"AVERAGE({1,{2,4}},3)", L"2.5"},
        {L"AVERAGE(2,4)", L"3"},
    };
    for (const auto &c : cases) EXPECT_EQ(EvalOn(c.text), c.value) << c.text;
    zqObj empty(EvalText(L"SUM()"));
    EXPECT_TRUE(IsNothing(empty.Get())) << "no value gives the empty value";
    zqObj none(EvalText(L"AVERAGE()"));
    EXPECT_TRUE(IsNothing(none.Get()));
    // The expected code comes from evaluating 1+"a" itself, so SUM is held to whatever the plus
    // operator reports and no fixed code is written here.
    EXPECT_EQ(ErrorOf(L"SUM(1,\"a\")"), ErrorOf(L"1+\"a\"")) << "the operator decides what adds";
    // Over cells: empty cells are skipped by AVERAGE, and a sum reads a range.
    EvalOn(L"A1:=1");
    EvalOn(L"A2:=2");
    // A3 stays unset on purpose. The sum is 1+2+6 = 9 and the average 9/3 = 3; counting the empty
    // cell would give 2.25.
    EvalOn(L"A4:=6");
    EXPECT_EQ(EvalOn(L"SUM(A1:A4)"), L"9");
    EXPECT_EQ(EvalOn(L"AVERAGE(A1:A4)"), L"3");
    EvalOn(L"B1:='SUM(A1:A4)*2'");
    zqObj v(EvalCell(1, 2));
    EXPECT_EQ(Printed(v.Get()), L"18") << "a cell's formula calls SUM";
  });
}

// No sheet is started here, because ParseIndexRange works on the evaluated value alone. A list
// pair and a complex number both give the two bounds, and a -1, alone or as the second of a pair,
// widens the range to 0..MaxRows.
TEST(SheetFuncs, IndexRanges) {
  CCalcFolder folder;
  CCalcHarness h;
  h.RunOnCalc([](CCalc &) {
    const struct {
      const wchar_t *text;
      bool ok;
      long first, last;
    } cases[] = {
        {L"3", true, 3, 3},        {L"{2,4}", true, 2, 4},        {L"2+4*i", true, 2, 4},
        {L"-1", true, 0, MaxRows}, {L"{1,-1}", true, 0, MaxRows}, {L"2.5", false, 0, 0},
        {L"{1,2,3}", false, 0, 0}, {L"-2", false, 0, 0},          {L"\"a\"", false, 0, 0},
        {L"2.5+i", false, 0, 0},
    };
    for (const auto &c : cases) {
      zqObj o(EvalText(c.text));
      // No accepted case yields -5, so a successful parse that leaves a bound unwritten fails the
      // comparison.
      long first = -5, last = -5;
      EXPECT_EQ(ParseIndexRange(o.Get(), &first, &last), c.ok) << c.text;
      if (!c.ok) continue;
      EXPECT_EQ(first, c.first) << c.text;
      EXPECT_EQ(last, c.last) << c.text;
    }
  });
}

TEST(SheetFuncs, ClearingAndCountingCells) {
  CCalcFolder folder;
  CCalcHarness h;
  StartSheet(h);
  h.RunOnCalc([](CCalc &) {
    TSpreadsheet *s = CurrentSheet();
    // Each inner list fills a column, not a row: D2 is the second number of the fourth list, 14.
    EvalOn(L"A1:D4:={{1,2,3,4},{5,6,7,8},{9,10,11,12},{13,14,15,16}}");
    EXPECT_EQ(EvalOn(L"CellHasData()"), L"16");
    EXPECT_EQ(EvalOn(L"ClearCell(2,{1,3})"), L"3");
    for (long c = 1; c <= 3; ++c) EXPECT_EQ(s->find(2, c), nullptr) << "row 2, column " << c;
    EXPECT_EQ(ContentOf(s, 2, 4), L"14") << "column D is outside the range";
    EXPECT_EQ(ContentOf(s, 1, 1), L"1");
    EXPECT_EQ(EvalOn(L"ClearCell(3+4*i,1)"), L"2") << "rows 3 to 4 of column A";
    // Column A has lost A2 to the first clearing and A3 and A4 to the second, so only A1 is left
    // to count.
    EXPECT_EQ(EvalOn(L"CellHasData({1,4},1)"), L"1");
    EXPECT_EQ(ErrorOf(L"ClearCell(5)"), ERInvalidInput);
    EXPECT_EQ(ErrorOf(L"CellHasData({1,2,3},1)"), ERInvalidInput);
    // A header record counts in row 0 or column 0; a record with a name only has data.
    EvalOn(L"Cell(0,2,2):=\"tot\"");
    EXPECT_EQ(EvalOn(L"CellHasData(0,-1)"), L"1");
    // 16 cells less 3 and less 2 leave 11, and the named column header makes 12.
    EXPECT_EQ(EvalOn(L"CellHasData()"), L"12");
    EXPECT_EQ(EvalOn(L"ClearCell(-1,-1)"), L"12");
    EXPECT_EQ(s->Cells.count + s->Cols.count + s->Rows.count, 0);
  });
}

TEST(SheetFuncs, AFormulaClearingItsOwnCellLeavesAnEmptySheet) {
  CCalcFolder folder;
  CCalcHarness h;
  StartSheet(h);
  h.RunOnCalc([](CCalc &) {
    TSpreadsheet *s = CurrentSheet();
    EvalOn(L"B2:=7");
    // The quotes store the call as a formula. It runs only when A1 is evaluated, and then removes
    // the very record it is being evaluated for, along with B2.
    EvalOn(L"A1:='ClearCell()'");
    zqObj v(EvalCell(1, 1));
    EXPECT_EQ(Printed(v.Get()), L"2") << "A1 and B2 were cleared";
    EXPECT_EQ(s->Cells.count, 0);
    zqObj again(EvalCell(1, 1));
    EXPECT_TRUE(IsNothing(again.Get())) << "no cached value outlives the cell";
  });
}

}  // namespace
