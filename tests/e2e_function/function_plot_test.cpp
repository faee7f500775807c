// The Plot key of the Function app, end to end: a checked function drawn in its colour over the
// axes of the default window.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"

namespace {

constexpr unsigned kF1Blue = 0x0000FF;

}  // namespace

TEST(FunctionPlot, PlotKeyDrawsTheCheckedFunction) {
  CCalcFolder folder;
  CCalcHarness h;
  h.PostText(L"F1:=\"SIN(X)\"");
  h.PostKey(K_Enter);
  h.PostText(L"CHECK(1)");
  h.PostKey(K_Enter);
  h.PostKey(K_Plot);
  h.WaitIdle();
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
