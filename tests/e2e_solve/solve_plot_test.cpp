// The Solve app's Plot view: one checked equation drawn as its two sides against the current
// variable, an expression as one curve, nothing for several equations; the axes named after the
// equation and the variable; tracing stores the traced value into the current variable.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "apps/solve/solve_plot.h"
#include "calc/core/calc.h"
#include "decimal/constants.h"
#include "decimal/strscaff.h"
#include "runtime/resfile.h"
#include "tests/e2e_solve/solve_session.h"
#include "tests/support/plot_session.h"
#include "tests/support/soft_keys.h"

namespace {

using namespace solvesession;

struct TShown {
  bool open = false;
  uint64_t formulas = 0;
  std::wstring x, y;
  long lineRow = -1, column = -1;
};

// The equations set, the Plot key, then what the view shows; lineRow is the row of y = 4 and
// column the column of the variable's value -14 (-1 while no chart is shown: with nothing to plot
// the view shows its note).
TShown PlotOf(CCalcHarness &h, std::initializer_list<std::pair<long, const wchar_t *>> equations) {
  h.RunOnCalc([&](CCalc &) {
    for (const auto &[n, text] : equations) ASSERT_TRUE(SetEquation(n, text)) << n;
  });
  h.PostKey(K_Plot);
  h.WaitIdle();
  TShown shown;
  h.RunOnCalc([&](CCalc &) {
    auto *solve = dynamic_cast<CSolvePlotUI *>(ABCPlotUI::BaseThis());
    if (solve == nullptr) return;
    shown.open = true;
    shown.formulas = solve->FormulaCount();
    shown.x = solve->XAxisName();
    shown.y = solve->YAxisName();
  });
  plotsession::OnView(h, [&](CPlotUI &, CPlotSketch &sketch) {
    const zqreal four = ZQLit("4"), x = ZQLit("-14");
    shown.lineRow = sketch.RowOf(four);
    shown.column = sketch.ColumnOf(x);
  });
  return shown;
}

bool BlueNear(CCalcHarness &h, long column, long row) {
  for (long y = row - 1; y <= row + 1; ++y)
    if ((h.Pixel(column, y) & 0xFFFFFF) == 0x0000FF) return true;
  return false;
}

TEST(SolvePlot, AnEquationIsDrawnAsItsTwoSides) {
  CCalcFolder folder;
  CCalcHarness h;
  StartSolve(h);
  const TShown shown = PlotOf(h, {{1, L"X^2=4"}});
  ASSERT_TRUE(shown.open);
  EXPECT_EQ(shown.formulas, 2u);
  EXPECT_EQ(shown.y, L"E1 LHS, RHS");
  EXPECT_EQ(shown.x, L"X");
  EXPECT_TRUE(BlueNear(h, shown.column, shown.lineRow)) << "the right side, y = 4, far from the parabola";
}

// X^2=4 in the default window lights exactly these rows of three columns in E1's colour: the line
// y = 4 of the right side with a steep part of the parabola, its vertex, and a crossing of the two.
TEST(SolvePlot, AnEquationsSidesLightTheSameRowsAtThreeColumns) {
  CCalcFolder folder;
  CCalcHarness h;
  StartSolve(h);
  ASSERT_TRUE(PlotOf(h, {{1, L"X^2=4"}}).open);
  const std::pair<long, std::vector<long>> columns[] = {
      {131, {22, 23, 24, 25, 26, 27, 28, 69}}, {160, {69, 109}}, {180, {67, 68, 69, 70, 71}}};
  for (const auto &[c, rows] : columns) {
    std::vector<long> lit;
    for (long y = 0; y < 220; ++y)
      if ((h.Pixel(c, y) & 0xFFFFFF) == 0x0000FF) lit.push_back(y);
    EXPECT_EQ(lit, rows) << "column " << c;
  }
}

TEST(SolvePlot, AnExpressionIsOneCurve) {
  CCalcFolder folder;
  CCalcHarness h;
  StartSolve(h);
  const TShown shown = PlotOf(h, {{1, L"X^2-4"}});
  ASSERT_TRUE(shown.open);
  EXPECT_EQ(shown.formulas, 1u);
  EXPECT_EQ(shown.y, L"E1");
  EXPECT_FALSE(BlueNear(h, shown.column, shown.lineRow));
}

TEST(SolvePlot, SeveralCheckedEquationsDrawNothing) {
  CCalcFolder folder;
  CCalcHarness h;
  StartSolve(h);
  const TShown shown = PlotOf(h, {{1, L"X^2=4"}, {2, L"X=1"}});
  ASSERT_TRUE(shown.open);
  EXPECT_EQ(shown.formulas, 0u);
  EXPECT_EQ(shown.y, L"Y");
  std::wstring note;
  h.RunOnCalc([&](CCalc &) {
    const wchar_t *text = CResourceFile::StringFromID(0x1A11, 0);
    note = text ? text : L"";
  });
  ASSERT_FALSE(note.empty());
  EXPECT_NE(h.KeyTargetText().find(note), std::wstring::npos) << "the note asks for one equation";
}

TEST(SolvePlot, TheCurrentVariableIsTheAxisAndTracingStoresIt) {
  CCalcFolder folder;
  CCalcHarness h;
  StartSolve(h);
  homeentry::EnterAndWait(h, L"0▶X");
  const TShown shown = PlotOf(h, {{1, L"B^2=9"}});
  ASSERT_TRUE(shown.open);
  EXPECT_EQ(shown.x, L"B");
  softkeys::Tap(h, 2);
  for (int i = 0; i < 3; ++i) h.PostKey(K_Right);
  h.WaitIdle();
  std::wstring traced;
  plotsession::OnView(h, [&](CPlotUI &view, CPlotSketch &) {
    EXPECT_TRUE(view.IsTracing());
    TStrung s;
    s.Set(view.State().tracingValue, LONG_MAX, 0);
    traced = s.text;
  });
  EXPECT_EQ(homeentry::Eval(h, L"B"), traced) << "the traced value went into B";
  EXPECT_EQ(homeentry::Eval(h, L"X"), L"0") << "the strike point sets no variables";
}

}  // namespace
