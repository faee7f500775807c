// The sheet's app variables read and stored from Home and from formulas, with their indexes and
// positions checked against the grid.
#include <gtest/gtest.h>

#include "tests/e2e_spreadsheet/sheet_session.h"

namespace {

using namespace sheetsession;
using namespace spreadsheet;

// ColWidth[0] holds the sheet's column width and ColWidth[1] its row height. A store of -1 is
// refused for the width of all columns, but accepted for the height of all rows and for a single
// column.
TEST(SheetVars, SizesAndTheirBounds) {
  CCalcFolder folder;
  CCalcHarness h;
  StartSheet(h);
  h.RunOnCalc([](CCalc &) {
    TSpreadsheet *s = CurrentSheet();
    EXPECT_EQ(EvalOn(L"ColWidth"), L"-1");
    EXPECT_EQ(EvalOn(L"ColWidth:=80"), L"80");
    EXPECT_EQ(s->ColWidth[0], 80);
    EXPECT_EQ(EvalOn(L"ColWidth"), L"80");
    EXPECT_EQ(ErrorOf(L"ColWidth:=-1"), ERInvalidInput);
    EXPECT_EQ(s->ColWidth[0], 80) << "a refused store changes nothing";
    EXPECT_EQ(EvalOn(L"RowHeight:=30"), L"30");
    EXPECT_EQ(EvalOn(L"RowHeight:=-1"), L"-1") << "the automatic height";
    EXPECT_EQ(s->ColWidth[1], -1);
    EXPECT_EQ(EvalOn(L"ColWidth(3)"), L"-1");
    EvalOn(L"ColWidth(3):=50");
    // A single column's width lives in a cell record of row 0. The store creates that record, and
    // -1 removes it again when nothing else is in it.
    ASSERT_NE(s->find(0, 3), nullptr);
    EXPECT_EQ(s->find(0, 3)->size, 50);
    EvalOn(L"ColWidth(3):=-1");
    EXPECT_EQ(s->find(0, 3), nullptr) << "a header holding nothing else goes";
    EvalOn(L"RowHeight(10000):=20");
    EXPECT_EQ(EvalOn(L"RowHeight(10000)"), L"20");
    // The last column is 702 and the last row 10000. Sizes above the limits, index 0, negative
    // indexes and fractions are refused. 65539 is 65536 + 3, which would become column 3 if cut to
    // 16 bits.
    for (const wchar_t *bad : {L"ColWidth(703)", L"ColWidth(0)", L"RowHeight(10001)", L"ColWidth(65539):=20",
                               L"ColWidth(2):=301", L"RowHeight:=121", L"ColWidth(-3):=20", L"ColWidth:=2.5"})
      EXPECT_EQ(ErrorOf(bad), ERInvalidInput) << bad;
    EXPECT_EQ(s->find(0, 3), nullptr) << "65539 does not wrap onto column 3";
  });
}

// Two opposite corners in any order are stored as top left and bottom right. A list of two moves
// the cursor and drops the selection.
TEST(SheetVars, CursorAndSelection) {
  CCalcFolder folder;
  CCalcHarness h;
  StartSheet(h);
  h.RunOnCalc([](CCalc &) {
    TSpreadsheet *s = CurrentSheet();
    EvalOn(L"Cursor:={5,3,1,1}");
    EXPECT_EQ(EvalOn(L"Cursor"), L"{1,1,5,3}") << "normalised";
    EXPECT_EQ(EvalOn(L"Cursor(3)"), L"5");
    EXPECT_EQ(ErrorOf(L"Cursor(5)"), ERInvalidInput);
    EXPECT_EQ(EvalOn(L"Cursor:={2,3}"), L"{2,3}");
    EXPECT_EQ(s->CursorRow(), 2);
    EXPECT_EQ(s->CursorCol(), 3);
    EXPECT_FALSE(s->selectionActive);
    EXPECT_EQ(EvalOn(L"Cursor"), L"{2,3}");
    // Without a selection the single cell counts as both corners, so index 4 gives its column
    // although the whole variable prints only two numbers.
    EXPECT_EQ(EvalOn(L"Cursor(4)"), L"3");
    for (const wchar_t *bad : {L"Cursor:={20000,1}", L"Cursor:={1,703}", L"Cursor:={-1,2}", L"Cursor:={1,2,3}",
                               L"Cursor:=5", L"Cursor(1):={1,1}", L"Cursor:={1.5,2}"})
      EXPECT_EQ(ErrorOf(bad), ERInvalidInput) << bad;
    EXPECT_EQ(s->CursorRow(), 2) << "refused stores leave the cursor";
  });
}

TEST(SheetVars, PositionOfTheFormulaCellAndNames) {
  CCalcFolder folder;
  CCalcHarness h;
  StartSheet(h);
  h.RunOnCalc([](CCalc &) {
    // Row and Col are 0 outside a cell's formula. Inside C7 they are 7 and 3, so Row*100+Col gives
    // 703.
    EXPECT_EQ(EvalOn(L"Row"), L"0");
    EXPECT_EQ(EvalOn(L"Col"), L"0");
    EvalOn(L"C7:='Row*100+Col'");
    zqObj v(EvalCell(7, 3));
    EXPECT_EQ(Printed(v.Get()), L"703");
    EXPECT_EQ(EvalOn(L"CellName"), L"{}");
    EvalOn(L"Cell(2,2,2):=\"total\"");
    // Row 0 addresses the header of column 4, so a name can belong to a whole column as well as to
    // a cell.
    EvalOn(L"Cell(0,4,2):=\"cost\"");
    EXPECT_EQ(EvalOn(L"CellName"), L"{\"cost\",\"total\"}") << "column headers first";
    EXPECT_EQ(EvalOn(L"CellName(\"total\")"), L"{2,2}");
    // An unknown name gives 0, whereas an argument that is no string is an error.
    EXPECT_EQ(EvalOn(L"CellName(\"none\")"), L"0");
    EXPECT_EQ(ErrorOf(L"CellName(3)"), ERInvalidInput);
  });
}

}  // namespace
