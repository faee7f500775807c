// The chart mapper of the drawing commands over a stored window: the full-screen Plot view's
// pixels, the window it gives back, its scales and its copies.
#include <gtest/gtest.h>

#include <memory>

#include "kit/core/grapher_data.h"
#include "kit/core/graphix.h"
#include "tests/support/plot_support.h"

namespace {

using plottest::SameReal;

TDRect Window(zqreal xmin, zqreal xmax, zqreal ymin, zqreal ymax) { return {{xmin, xmax}, {ymin, ymax}}; }

TEST(ChartGraphix, AStoredWindowMapsOntoTheFullScreenPlotView) {
  TGrapherData grapher{};
  grapher.r = Window(ZQ_0, ZQ_10, ZQ_0, ZQ_10);
  const std::unique_ptr<CChartGraphix> chart(grapher.NewGraphix());
  // x minimum on the centre of column 1, x maximum on column 319; y maximum on row 0, y minimum
  // on row 218.
  const struct {
    zqreal x, y;
    long column, row;
  } cases[] = {{ZQ_0, ZQ_10, 1, 0},
               {ZQ_10, ZQ_0, 319, 218},
               {ZQLit("5"), ZQLit("5"), 160, 109},
               {ZQLit("-1"), ZQLit("11"), -31, -22}};
  for (const auto &c : cases) {
    const TPixL p = chart->ToPixel({c.x, c.y});
    EXPECT_EQ(p.x, c.column) << plottest::Text(c.x);
    EXPECT_EQ(p.y, c.row) << plottest::Text(c.y);
  }
  const TDRect back = chart->Window();
  EXPECT_TRUE(SameReal(back.xX.lower, grapher.r.xX.lower));
  EXPECT_TRUE(SameReal(back.xX.upper, grapher.r.xX.upper));
  EXPECT_TRUE(SameReal(back.yY.lower, grapher.r.yY.lower));
  EXPECT_TRUE(SameReal(back.yY.upper, grapher.r.yY.upper));
  const TPix_ZQ_Real centre = chart->FromPixel({160, 109});
  EXPECT_TRUE(SameReal(centre.x, ZQLit("5")));
}

TEST(ChartGraphix, ScalesAndCopies) {
  CChartGraphix chart(StandardPlotWindow);
  EXPECT_TRUE(SameReal(chart.PixelsPerXUnit(), ZQLit("10")));
  EXPECT_TRUE(SameReal(chart.XUnitsForPixels(3), ZQLit("0.3")));
  // Rows grow downward: y units per pixel upward are positive, pixels per y unit negative.
  EXPECT_TRUE(SameReal(chart.PixelsPerYUnit(), ZQLit("-10")));
  EXPECT_TRUE(SameReal(chart.YUnitsForPixels(5), ZQLit("0.5")));
  const std::unique_ptr<TBaseApp::ABCGraphix> copy(chart.Clone());
  const TPix_ZQ_Real point = {ZQLit("1.25"), ZQLit("-3.5")};
  EXPECT_EQ(copy->ToPixel(point).x, chart.ToPixel(point).x);
  EXPECT_EQ(copy->ToPixel(point).y, chart.ToPixel(point).y);
}

}  // namespace
