// The Plot view of SIN(X) in the default window lights exactly these rows of three columns: a pin
// on the plot start, the window the data block gives and the colour of F1.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/harness_calc.h"
#include "tests/support/plot_session.h"

TEST(FunctionSinePixels, SinOfXLightsTheSameRowsAtThreeColumns) {
  CCalcFolder folder;
  CCalcHarness h;
  plotsession::PlotF1(h, L"SIN(X)");
  const std::pair<long, std::vector<long>> columns[] = {{40, {103, 104}}, {131, {111, 112}}, {205, {119}}};
  for (const auto &[c, rows] : columns) {
    std::vector<long> lit;
    for (long y = 0; y < 220; ++y)
      if ((h.Pixel(c, y) & 0xFFFFFF) == 0x0000FF) lit.push_back(y);
    EXPECT_EQ(lit, rows) << "column " << c;
  }
}
