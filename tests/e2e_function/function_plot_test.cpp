// The Plot key of the Function app, end to end: a checked function drawn in its colour over the
// axes of the default window.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "apps/function/function_app.h"
#include "decimal/zq.h"
#include "kit/plot/plot_state.h"
#include "kit/plot/sketch/sketch.h"
#include "kit/plot/view/autoscale.h"
#include "kit/plot/view/plot_ui.h"
#include "decimal/constants.h"
#include "objects/core/object.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/harness_calc.h"
#include "tests/support/home_entries.h"
#include "tests/support/plot_session.h"
#include "ui/events/key_codes.h"

namespace {

constexpr unsigned kF1Blue = 0x0000FF;

}  // namespace

TEST(FunctionPlot, PlotKeyDrawsTheCheckedFunction) {
  CCalcFolder folder;
  CCalcHarness h;
  plotsession::PlotF1(h, L"SIN(X)");
  for (long c : {150L, 160L, 176L}) {
    const double expected = 109.0 - 10.0 * std::sin(double(c - 160) / 10.0);
    int rows = 0;
    for (long y = 0; y < 220; ++y)
      if ((h.Pixel(c, y) & 0xFFFFFF) == kF1Blue) {
        ++rows;
        EXPECT_LE(std::abs(double(y) - expected), 1.5) << "column " << c << " row " << y;
      }
    EXPECT_GT(rows, 0) << "column " << c;
  }
  // The x axis crosses the whole width away from the curve.
  EXPECT_EQ(h.Pixel(20, 110) & 0xFFFFFF, 0u);
  // Home closes the Plot view.
  h.PostKey(K_Home);
  h.WaitIdle();
  EXPECT_NE(h.Pixel(20, 110) & 0xFFFFFF, 0u);
}

// A pending autoscale of the Function app samples the functions over the x window and replaces the
// y window: a bad y window is corrected, a bad x window is still the Plot Setup error.
TEST(FunctionPlot, APendingAutoscaleCorrectsABadYWindowOnly) {
  struct Case {
    const char *name;
    bool badX, badY, pending, plotted;
  };
  const Case cases[] = {
      {"bad y, autoscale pending", false, true, true, true},
      {"bad y", false, true, false, false},
      {"bad x, autoscale pending", true, false, true, false},
      {"sound window, autoscale pending", false, false, true, true},
  };
  for (const Case &c : cases) {
    CCalcFolder folder;
    CCalcHarness h;
    homeentry::Enter(h, L"F1:=\"X^2\"");
    homeentry::Enter(h, L"CHECK(1)");
    h.WaitIdle();
    h.RunOnCalc([&](CCalc &) {
      TFunctionData *data = TFunctionData::Current();
      ASSERT_NE(data, nullptr);
      // An upside-down range: its minimum above its maximum.
      if (c.badX) data->grdata.r.xX = {ZQLit("5"), ZQLit("-5")};
      if (c.badY) data->grdata.r.yY = {ZQLit("5"), ZQLit("-5")};
      if (c.pending && PlotState) PlotState->flags |= TPlotState::AutoscalePending;
    });
    h.PostKey(K_Plot);
    h.WaitIdle();
    h.RunOnCalc([&](CCalc &) {
      ABCPlotUI *view = ABCPlotUI::BaseThis();
      ASSERT_NE(view, nullptr) << c.name;
      EXPECT_EQ(view->Curtain() == nullptr, c.plotted) << c.name;
      if (!c.plotted) return;
      // X^2 over the default x window, -15.9 to 15.9: y from 0 to 252.81.
      const TDRect &r = TFunctionData::Current()->grdata.r;
      EXPECT_TRUE(zq::LT(r.yY.lower, r.yY.upper)) << c.name;
      EXPECT_TRUE(zq::LT(ZQLit("250"), r.yY.upper)) << c.name;
    });
  }
}

// Autoscale fits the y window to the functions and keeps the x window: started from the Autoscale
// view, which samples before the sketch exists, and from the open Plot view alike, however often.
TEST(FunctionPlot, AutoscaleKeepsTheXWindowFromEitherStart) {
  const std::pair<const wchar_t *, const wchar_t *> windows[] = {{L"-15.9", L"15.9"}, {L"-3", L"7"}, {L"0.5", L"2.25"}};
  for (const auto &[xmin, xmax] : windows) {
    CCalcFolder folder;
    CCalcHarness h;
    homeentry::Enter(h, std::wstring(L"Xmin:=") + xmin);
    homeentry::Enter(h, std::wstring(L"Xmax:=") + xmax);
    plotsession::PlotF1(h, L"X^2");
    std::wstring ymin, ymax;
    for (int round = 0; round < 3; ++round) {
      h.PostKey(K_View);
      h.PostKey(K_3);
      h.WaitIdle();
      EXPECT_EQ(graphingapp::Value(h, L"Xmin"), xmin) << "the Autoscale view, round " << round;
      EXPECT_EQ(graphingapp::Value(h, L"Xmax"), xmax) << "the Autoscale view, round " << round;
      ymin = graphingapp::Value(h, L"Ymin");
      ymax = graphingapp::Value(h, L"Ymax");
    }
    h.RunOnCalc([](CCalc &) {
      ABCPlotUI *view = ABCPlotUI::BaseThis();
      ASSERT_NE(view, nullptr);
      view->TheAutoscale()->Request();
    });
    h.WaitIdle();
    EXPECT_EQ(graphingapp::Value(h, L"Xmin"), xmin) << "the open Plot view";
    EXPECT_EQ(graphingapp::Value(h, L"Xmax"), xmax) << "the open Plot view";
    EXPECT_EQ(graphingapp::Value(h, L"Ymin"), ymin) << "both starts fit the same y window";
    EXPECT_EQ(graphingapp::Value(h, L"Ymax"), ymax);
  }
}

// A pixel whose centre stands for a round number reads as that number, not as the residue of the
// map's arithmetic: in the window -3.19..3.19 (6.38/318 a pixel) the centre column is 0, its
// neighbours keep their digits, and a tap there traces at X = 0.
TEST(FunctionPlot, APixelWhoseCentreIsARoundNumberReadsAsIt) {
  CCalcFolder folder;
  CCalcHarness h;
  homeentry::Enter(h, L"Xmin:=-3.19");
  homeentry::Enter(h, L"Xmax:=3.19");
  plotsession::PlotF1(h, L"X^2");
  long centre = 0;
  h.RunOnCalc([&](CCalc &) {
    auto *view = dynamic_cast<CPlotUI *>(ABCPlotUI::BaseThis());
    ASSERT_NE(view, nullptr);
    CPlotSketch *sketch = view->Sketch();
    centre = sketch->ColumnOf(ZQ_0);
    const struct {
      long offset;
      zqreal value;
    } columns[] = {{0, ZQ_0}, {1, ZQLit("0.0200628930818")}, {-2, ZQLit("-0.0401257861635")}};
    for (const auto &c : columns) {
      const zqreal v = sketch->ColumnValue(centre + c.offset);
      EXPECT_TRUE(fEQ(&v, &c.value)) << c.offset << ": " << ZQRealToDouble(&v);
    }
  });
  h.Touch(centre, 60, 0);
  h.Release(0);
  h.WaitIdle();
  EXPECT_EQ(homeentry::EvalPlain(h, L"X"), L"0");
}
