// What a redraw of the grid hands to the evaluator: empty cells nothing, values already known
// nothing, and after an edit only the cells whose value depends on the edited one, through chains
// of references and whole columns alike (whose length follows the rows in use), with the values
// shown still the new ones.
#include <gtest/gtest.h>

#include <string>

#include "apps/spreadsheet/sheet_view.h"
#include "tests/e2e_spreadsheet/sheet_session.h"

namespace {

using namespace sheetsession;
using namespace spreadsheet;

long Evaluations(CCalcHarness &h) {
  long n = 0;
  h.RunOnCalc([&](CCalc &) { n = CellEvaluations(); });
  return n;
}

// The evaluations an entry typed into the cursor cell asks for, with the redraws that follow it.
long TypedEvaluations(CCalcHarness &h, const wchar_t *text) {
  const long before = Evaluations(h);
  Type(h, text);
  return Evaluations(h) - before;
}

// The evaluations one more redraw of the grid asks for.
long RedrawEvaluations(CCalcHarness &h) {
  long n = -1;
  h.RunOnCalc([&](CCalc &) {
    ASSERT_NE(GridWindow(), nullptr);
    const long before = CellEvaluations();
    GridWindow()->Draw();
    n = CellEvaluations() - before;
  });
  return n;
}

std::wstring Value(CCalcHarness &h, long row, long col) {
  std::wstring out;
  h.RunOnCalc([&](CCalc &) {
    zqObj v(EvalCell(row, col));
    out = Printed(v.Get());
  });
  return out;
}

void MoveTo(CCalcHarness &h, long row, long col) {
  h.RunOnCalc([&](CCalc &) {
    TSpreadsheet *s = CurrentSheet();
    s->SelectionOff();
    s->FirstRow[2] = int32_t(row);
    s->FirstRow[3] = int32_t(col);
  });
}

TEST(SheetRedraw, ASheetOfOneValueEvaluatesAtMostThatCell) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  EXPECT_EQ(RedrawEvaluations(h), 0) << "an empty sheet";
  EXPECT_LE(TypedEvaluations(h, L"5"), 1) << "the entry and the grid drawn again";
  EXPECT_EQ(RedrawEvaluations(h), 0) << "the value is known from the last redraw";
  EXPECT_EQ(Value(h, 1, 1), L"5");
}

TEST(SheetRedraw, AnEditReevaluatesOnlyTheCellsThatReadIt) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  // A1 5, B1 = A1*2, C1 7, A2 = B1+1 (reads A1 through B1), B2 = A2*10 (through two), C2 = SUM(D:D).
  Type(h, L"5");
  Type(h, L"=B1+1");
  MoveTo(h, 1, 2);
  Type(h, L"=A1*2");
  Type(h, L"=A2*10");
  MoveTo(h, 1, 3);
  Type(h, L"7");
  Type(h, L"=SUM(D:D)");
  MoveTo(h, 1, 4);
  Type(h, L"1");
  RedrawEvaluations(h);
  ASSERT_EQ(RedrawEvaluations(h), 0) << "every value is known";
  EXPECT_EQ(Value(h, 2, 2), L"110");

  MoveTo(h, 1, 1);
  EXPECT_EQ(TypedEvaluations(h, L"6"), 4) << "A1, B1, A2 and B2; C1, C2 and D1 are kept";
  EXPECT_EQ(RedrawEvaluations(h), 0);
  EXPECT_EQ(Value(h, 1, 2), L"12");
  EXPECT_EQ(Value(h, 2, 1), L"13");
  EXPECT_EQ(Value(h, 2, 2), L"130");
  EXPECT_EQ(Value(h, 2, 3), L"1");

  // A chain evaluated from its end, none of it known: what the inner cells read counts as read by
  // the outer ones.
  h.RunOnCalc([](CCalc &) {
    CurrentSheet()->CacheInvalidate();
    zqObj b2(EvalCell(2, 2));
    EXPECT_EQ(Printed(b2.Get()), L"130");
  });
  MoveTo(h, 1, 1);
  Type(h, L"7");
  EXPECT_EQ(Value(h, 2, 2), L"150");

  // A cell below every used row of D still counts in the whole column D:D, and the column's length
  // follows the rows used in any column.
  MoveTo(h, 1, 5);
  Type(h, L"=SIZE(D:D)");
  MoveTo(h, 20, 4);
  Type(h, L"100");
  EXPECT_EQ(Value(h, 2, 3), L"101");
  EXPECT_EQ(Value(h, 1, 5), L"20");
  MoveTo(h, 30, 1);
  Type(h, L"1");
  EXPECT_EQ(Value(h, 1, 5), L"30");
  // Clearing a cell is an edit too.
  MoveTo(h, 1, 1);
  h.RunOnCalc([](CCalc &) { CurrentSheet()->FirstRow[2] = 1; });
  ASSERT_TRUE(h.PostKey(K_Bksp));
  h.WaitIdle();
  EXPECT_EQ(Value(h, 1, 2), L"0");
  EXPECT_EQ(Value(h, 2, 2), L"10");
  EXPECT_EQ(Value(h, 1, 5), L"30");
}

}  // namespace
