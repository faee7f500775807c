// Two fingers and one on the Function app's Plot view, end to end: a pinch zooms x about the
// fingers (a live preview while they move, a window with short steps when they lift) and a drag
// pans the chart, drawing only the band it uncovers; the window reaches Home's variables.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "objects/core/object.h"
#include "objects/language/eval_text.h"
#include "kit/plot/view/plot_ui.h"
#include "kit/plot/sketch/sketch.h"
#include "tests/support/harness_calc.h"
#include "tests/support/home_entries.h"
#include "ui/events/key_codes.h"

namespace {

constexpr auto Eval = homeentry::EvalPlain;

constexpr unsigned kF1Blue = 0x0000FF;

void PlotSquare(CCalcHarness &h) {
  h.PostText(L"F1:=\"X^2\"");
  h.PostKey(K_Enter);
  h.PostText(L"CHECK(1)");
  h.PostKey(K_Enter);
  h.PostKey(K_Plot);
  h.WaitIdle();
}

// Each column's curve pixels lie on y = x^2 for the window, within a pixel and a half.
void ExpectParabola(CCalcHarness &h, double xmin, double xmax, double ymin, double ymax, const char *when) {
  const double xStep = (xmax - xmin) / 318, yStep = (ymax - ymin) / 218;
  int checked = 0;
  for (long c = 20; c < 300; c += 20) {
    const double x = xmin + (c - 1) * xStep, y = x * x;
    const double row = (ymax - y) / yStep;
    if (row < 3 || row > 215) continue;
    int hits = 0;
    for (long r = 0; r < 219; ++r)
      if ((h.Pixel(c, r) & 0xFFFFFF) == kF1Blue) {
        ++hits;
        EXPECT_LE(std::abs(double(r) - row), 1.5 + std::abs(2 * x * xStep / yStep)) << when << " column " << c;
      }
    EXPECT_GT(hits, 0) << when << " column " << c;
    ++checked;
  }
  EXPECT_GE(checked, 3) << when;
}

}  // namespace

TEST(FunctionPinch, SpreadingTwoFingersZoomsXAndADragPans) {
  CCalcFolder folder;
  CCalcHarness h;
  PlotSquare(h);
  ExpectParabola(h, -15.9, 15.9, -10.9, 10.9, "before");

  h.Touch(100, 110, 0);
  h.Touch(220, 110, 1);
  h.WaitIdle();
  h.Touch(40, 110, 0);
  h.WaitIdle();
  h.Touch(280, 110, 1);
  h.WaitIdle();
  bool stretching = false;
  h.RunOnCalc([&](CCalc &) { stretching = ABCPlotUI::BaseThis()->Sketch()->IsStretching(); });
  EXPECT_TRUE(stretching);
  h.Release(1);
  h.Release(0);
  h.WaitIdle();
  h.WaitIdle();
  EXPECT_EQ(Eval(h, L"Xmin"), L"-7.95");
  EXPECT_EQ(Eval(h, L"Xmax"), L"7.95");
  EXPECT_EQ(Eval(h, L"Ymin"), L"-10.9");
  EXPECT_EQ(Eval(h, L"Ymax"), L"10.9");
  ExpectParabola(h, -7.95, 7.95, -10.9, 10.9, "after the pinch");

  h.Touch(200, 100, 0);
  h.WaitIdle();
  h.Touch(215, 100, 0);
  h.WaitIdle();
  h.Touch(230, 100, 0);
  h.WaitIdle();
  h.Release(0);
  h.WaitIdle();
  EXPECT_EQ(Eval(h, L"Xmin"), L"-9.45");
  EXPECT_EQ(Eval(h, L"Xmax"), L"6.45");
  EXPECT_EQ(Eval(h, L"Ymin"), L"-10.9");
  ExpectParabola(h, -9.45, 6.45, -10.9, 10.9, "after the drag");
}

TEST(FunctionPinch, AlphaDigitsPanTheChartByAQuarterOfTheZoomFactorLessOne) {
  CCalcFolder folder;
  CCalcHarness h;
  PlotSquare(h);
  // Zoom factors 2: 80 columns and 55 rows a step; alpha 6 shows what lies right.
  h.PostKey(KA_6);
  h.WaitIdle();
  EXPECT_EQ(Eval(h, L"Xmin"), L"-7.9");
  EXPECT_EQ(Eval(h, L"Xmax"), L"23.9");
  EXPECT_EQ(Eval(h, L"Ymax"), L"10.9");
  ExpectParabola(h, -7.9, 23.9, -10.9, 10.9, "after alpha 6");
  // Alpha 2 shows what lies below.
  h.PostKey(KA_2);
  h.WaitIdle();
  EXPECT_EQ(Eval(h, L"Ymin"), L"-16.4");
  EXPECT_EQ(Eval(h, L"Ymax"), L"5.4");
  EXPECT_EQ(Eval(h, L"Xmin"), L"-7.9");
  ExpectParabola(h, -7.9, 23.9, -16.4, 5.4, "after alpha 2");
}
