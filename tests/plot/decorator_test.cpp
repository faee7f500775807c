// The underlay: axes through the origin, tick marks, grid lines and dots, and the bands and
// omissions when the marks crowd together.
#include <vector>

#include "kit/plot/framebuffer/decorator.h"
#include "tests/support/plot_support.h"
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

namespace {

constexpr uint64_t kAxesAndLabels =
    ABCPlotDecorator::XAxis | ABCPlotDecorator::YAxis | ABCPlotDecorator::XLabels | ABCPlotDecorator::YLabels;

}  // namespace

TEST_F(DecoratorTest, RemoveAfterDrawOverlayRestoresEveryPixel) {
  CFramebufferPlotDecorator d(mapper, kAxesAndLabels | ABCPlotDecorator::GridDots, target);
  d.DrawUnderlay({ZQ_1, ZQ_1});
  // A pattern under the labels, so that a restore from the wrong place shows.
  for (long x = 0; x < 320; x += 3) target.SetPixel(x, (x * 7) % 220, 0x00FF00);
  std::vector<unsigned> before;
  for (long y = 0; y < 220; ++y)
    for (long x = 0; x < 320; ++x) before.push_back(target.GetPixel(x, y));
  CFramebufferPlotDecorator::CVeneer veneer;
  d.DrawOverlay(veneer);
  long changed = 0;
  for (long y = 0, i = 0; y < 220; ++y)
    for (long x = 0; x < 320; ++x, ++i) changed += target.GetPixel(x, y) != before[size_t(i)];
  EXPECT_GT(changed, 50) << "the labels were drawn";
  d.Remove(veneer);
  for (long y = 0, i = 0; y < 220; ++y)
    for (long x = 0; x < 320; ++x, ++i) ASSERT_EQ(target.GetPixel(x, y), before[size_t(i)]) << x << "," << y;
}

TEST_F(DecoratorTest, LabelsFollowTheirAxisAndVanishFarFromIt) {
  struct Case {
    const char *name;
    TDRect window;
    bool xLabels, yLabels;
  };
  const Case cases[] = {
      {"both axes in view", {{ZQLit("-15.9"), ZQLit("15.9")}, {ZQLit("-10.9"), ZQLit("10.9")}}, true, true},
      // y = 0 lies 41 rows above the top: no x labels; x = 0 199 columns to the left: y labels.
      {"x axis 41 rows above", {{ZQLit("20"), ZQLit("51.8")}, {ZQLit("-26"), ZQLit("-4.1")}}, false, true},
      {"x axis 39 rows above", {{ZQLit("-15.9"), ZQLit("15.9")}, {ZQLit("-25.8"), ZQLit("-3.9")}}, true, true},
      {"y axis 420 columns off", {{ZQLit("42.1"), ZQLit("73.9")}, {ZQLit("-10.9"), ZQLit("10.9")}}, true, false},
      {"y axis 380 columns off", {{ZQLit("38.1"), ZQLit("69.9")}, {ZQLit("-10.9"), ZQLit("10.9")}}, true, true},
  };
  for (const Case &c : cases) {
    mapper.SetDomain(c.window);
    CFramebufferPlotDecorator d(mapper, kAxesAndLabels, target);
    TLabelWRT labels;
    d.LayoutOverlay(labels);
    EXPECT_EQ(labels.widths.Shown(0), c.xLabels) << c.name << " row " << d.XAxisRow();
    EXPECT_EQ(labels.widths.Shown(1), c.yLabels) << c.name << " column " << d.YAxisColumn();
  }
}

TEST_F(DecoratorTest, LabelsOfTheDecimalWindow) {
  CFramebufferPlotDecorator d(mapper, kAxesAndLabels, target);
  TLabelWRT labels;
  d.LayoutOverlay(labels);
  EXPECT_STREQ(labels.text.Text(0, LabelName), L"X");
  EXPECT_STREQ(labels.text.Text(1, LabelName), L"Y");
  EXPECT_STREQ(labels.text.Text(0, LabelHigh), L"15.9");
  EXPECT_STREQ(labels.text.Text(1, LabelLow), L"10.9");
  // The x values sit 3 rows under the axis, the high one ending one column from the right.
  const long y0 = d.XAxisRow();
  EXPECT_EQ(labels.rects.axis[0][LabelLow].y, y0 + 3);
  EXPECT_EQ(labels.rects.axis[0][LabelHigh].x + labels.widths.axis[0][LabelHigh], 319);
  // x = 0 is not left of the middle column, so the y values go to the left of the axis.
  EXPECT_EQ(labels.rects.axis[1][LabelLow].x, d.YAxisColumn() - 4 - labels.widths.axis[1][LabelLow]);
  EXPECT_EQ(labels.rects.axis[1][LabelLow].y, 0);
}
