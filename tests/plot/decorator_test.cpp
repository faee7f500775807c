// The underlay: axes through the origin, tick marks, grid lines and dots, and the bands and
// omissions when the marks crowd together.
#include "plot/decorator.h"
#include "tests/plot/plot_support.h"
#include "ui/gfx/bitmap.h"

namespace {

class DecoratorTest : public ::testing::Test {
 protected:
  void SetUp() override { mapper.SetDomain({{ZQLit("-15.9"), ZQLit("15.9")}, {ZQLit("-10.9"), ZQLit("10.9")}}); }
  int Count(unsigned colour, long x0, long x1, long y0, long y1) {
    int n = 0;
    for (long x = x0; x <= x1; ++x)
      for (long y = y0; y <= y1; ++y) n += target.GetPixel(x, y) == colour;
    return n;
  }
  Mapper mapper{};
  Cbitmap target{nullptr, 0, 0, 320, 220};
};

constexpr uint64_t kAxesTicksDots = ABCPlotDecorator::XAxis | ABCPlotDecorator::YAxis | ABCPlotDecorator::XTicks |
                                    ABCPlotDecorator::YTicks | ABCPlotDecorator::GridDots;

}  // namespace

TEST_F(DecoratorTest, AxesTicksAndDotsOfUnitSpacing) {
  CFramebufferPlotDecorator d(mapper, kAxesTicksDots, target);
  d.DrawUnderlay({ZQ_1, ZQ_1});
  const unsigned axes = d.PaintForAxes();
  EXPECT_EQ(d.XAxisRow(), 110);
  EXPECT_EQ(d.YAxisColumn(), 160);
  EXPECT_EQ(Count(axes, 0, 319, 110, 110), 320);
  EXPECT_EQ(Count(axes, 160, 160, 0, 219), 220);
  // x = 1 is column 170: a tick 5 pixels tall across the axis, nothing beyond.
  EXPECT_EQ(Count(axes, 170, 170, 108, 112), 5);
  EXPECT_EQ(Count(axes, 170, 170, 100, 106), 0);
  EXPECT_EQ(Count(axes, 165, 165, 108, 112), 1);
  // A grid dot at (1, 1), none between the marks.
  const long row1 = mapper.MapToPix(ZQ_1, ZQ_1).y;
  EXPECT_EQ(target.GetPixel(170, row1), d.PaintForDots());
  EXPECT_NE(target.GetPixel(175, row1), d.PaintForDots());
}

TEST_F(DecoratorTest, MarksUnderOnePixelMakeABandAndNoGrid) {
  CFramebufferPlotDecorator d(mapper, kAxesTicksDots | ABCPlotDecorator::LongXTicks, target);
  d.DrawUnderlay({ZQLit("0.01"), ZQLit("0.01")});
  EXPECT_EQ(Count(d.PaintForAxes(), 0, 319, 108, 112), 5 * 320);
  EXPECT_EQ(Count(d.PaintForAxes(), 158, 162, 0, 219), 5 * 220);
  EXPECT_EQ(Count(d.PaintForDots(), 0, 319, 0, 219), 0);
  EXPECT_EQ(Count(d.PaintForCreases(false), 0, 319, 0, 219), 0);
}

TEST_F(DecoratorTest, GridDotsOmittedUnderFourPixels) {
  CFramebufferPlotDecorator d(mapper, kAxesTicksDots, target);
  d.DrawUnderlay({ZQLit("0.2"), ZQ_1});
  EXPECT_EQ(Count(d.PaintForDots(), 0, 319, 0, 219), 0);
  // The ticks of dense marks are still drawn one by one.
  EXPECT_EQ(Count(d.PaintForAxes(), 162, 162, 108, 112), 5);
  EXPECT_EQ(Count(d.PaintForAxes(), 161, 161, 108, 112), 1);
}

TEST_F(DecoratorTest, GridLinesAtEveryMark) {
  CFramebufferPlotDecorator d(mapper, ABCPlotDecorator::LongXTicks | ABCPlotDecorator::LongYTicks, target);
  d.DrawUnderlay({ZQ_5, ZQ_5});
  const unsigned crease = d.PaintForCreases(false);
  EXPECT_EQ(Count(crease, 210, 210, 0, 219), 220);
  // Crossing the rows of y = -10, -5, 0, 5 and 10.
  EXPECT_EQ(Count(crease, 209, 209, 0, 219), 5);
  EXPECT_EQ(Count(crease, 0, 319, 110, 110), 320);
}
