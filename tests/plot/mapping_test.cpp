// The value-pixel mapping: the worked examples of the axis records, the reserved codes, scrolling,
// the pad of the full-screen sketch and the standard plot area.
#include <climits>

#include "kit/core/quant.h"
#include "decimal/zq.h"
#include "tests/support/plot_support.h"

using plottest::SameReal;

namespace {

// Builds a horizontal axis over pixels 0 to last. Pixel p starts at quantum 128 * (p + 16), so for
// last = 319 the limit 44925 lies almost 15 pixels past the right edge, and values slightly off
// the screen still get ordinary codes.
HorizToQuant XAxis(const char *, zqreal lower, zqreal upper, long last, uint32_t flags) {
  HorizToQuant a{};
  a.range = {lower, upper};
  a.limit = 128 * (last + 32) - 3;
  a.SetShape(last, flags);
  a.SetPixExtent(0, last);
  return a;
}

HorizToQuant Standard20() { return XAxis("x", ZQLit("-10"), ZQLit("10"), 319, 0); }

}  // namespace

TEST(Mapping, WorkedExampleWithoutPad) {
  const HorizToQuant a = Standard20();
  // 319 pixel steps of 128 quanta over 20 units: 40832 / 20 = 2041.6. The low end sits at the
  // centre of pixel 0, 2048 + 64 = 2112, so zero lies at 2112 + 20416 = 22528.
  EXPECT_TRUE(SameReal(a.scale, ZQLit("2041.6")));
  EXPECT_TRUE(SameReal(a.shift, ZQLit("22528")));
  EXPECT_EQ(a.MapToQuant(ZQ_0), 22528u);
  EXPECT_EQ(a.MapToPix(a.Quant(ZQ_0)), 160);
  EXPECT_EQ(a.MapToQuant(ZQ_10), 42944u);
  // Past the last column but below the limit: 22528 + 20620.16 is cut to 43148, which is pixel
  // 321.
  EXPECT_EQ(a.MapToQuant(ZQLit("10.1")), 43148u);
  EXPECT_EQ(a.MapToPix(a.Quant(ZQLit("10.1"))), 321);
}

TEST(Mapping, ReservedCodes) {
  const HorizToQuant a = Standard20();
  struct Case {
    zqreal v;
    uint32_t code;
  } cases[] = {{ZQLit("30"), QuantAbove}, {ZQLit("-30"), QuantBelow}, {ZQ_NaN, QuantUndefined},
               {ZQ_PInf, QuantAbove},     {ZQ_NInf, QuantBelow},      {ZQLit("1E400"), QuantAbove}};
  for (const Case &c : cases) EXPECT_EQ(a.MapToQuant(c.v), c.code) << plottest::Text(c.v);
  // Pixels have no separate undefined result: NaN gives the same LONG_MIN as minus infinity, so a
  // caller cannot tell them apart afterwards.
  EXPECT_EQ(a.MapToPix(ZQ_NaN), LONG_MIN);
  EXPECT_EQ(a.MapToPix(ZQ_NInf), LONG_MIN);
  EXPECT_EQ(a.MapToPix(ZQ_PInf), LONG_MAX);
}

TEST(Mapping, QuantisedPositionsRoundDownToWholePixelsAfterTheOrigin) {
  // 128 quanta to the pixel, 16 guard pixels before pixel 0; the extreme codes ignore the origin.
  struct Case {
    zqreal q;
    long pixel;
  };
  // The division rounds down, not towards zero: -1 belongs to pixel -17, where truncation would
  // give -16. Nor is the quantum rounded first, or 2047.99 would land on pixel 0.
  const Case cases[] = {{ZQLit("2048"), 0}, {ZQLit("2047"), -1},    {ZQLit("2176"), 1},
                        {ZQLit("0"), -16},  {ZQLit("2047.99"), -1}, {ZQLit("-1"), -17}};
  for (long origin : {0L, 7L, -300L}) {
    HorizToQuant a = Standard20();
    a.offset = origin;
    for (const Case &c : cases)
      EXPECT_EQ(a.MapToPix(c.q), c.pixel + origin) << plottest::Text(c.q) << " from " << origin;
    // Adding the origin to these extremes could overflow a long, for example LONG_MIN - 300.
    EXPECT_EQ(a.MapToPix(ZQ_NaN), LONG_MIN) << origin;
    EXPECT_EQ(a.MapToPix(ZQ_PInf), LONG_MAX) << origin;
  }
}

TEST(Mapping, ScrollAddsWholePixelsAndMovesTheRanges) {
  HorizToQuant a = Standard20();
  const TRange<zqreal> before = a.VisibleRange();
  a.offset = 5;
  // Five pixels of 128 quanta each are 640.
  EXPECT_EQ(a.MapToQuant(ZQ_0), 22528u + 640u);
  EXPECT_TRUE(SameReal(a.scale, ZQLit("2041.6")));
  const zqreal fiveSteps = zq::Mul(ZQ_5, zq::Div(ZQ_20, ZQLit("319")));
  // Moving the picture right by five columns brings lower values into view, so both ranges drop by
  // five steps of 20 / 319, rounded to 12 digits.
  EXPECT_TRUE(SameReal(a.VisibleRange().lower, zq::Round12(zq::Sub(before.lower, fiveSteps))));
  EXPECT_TRUE(SameReal(a.ScrolledRange().upper, zq::Round12(zq::Sub(ZQ_10, fiveSteps))));
}

TEST(Mapping, PadPutsTheStoredLowEndOnColumnOne) {
  // The pad leaves 318 steps for a width of 31.8, exactly 0.1 each. Column 0 then shows -16, which
  // VisibleRange includes and ScrolledRange does not.
  const HorizToQuant a = XAxis("x", ZQLit("-15.9"), ZQLit("15.9"), 319, ToQuant::Leading);
  EXPECT_EQ(a.MapToPix(a.Quant(ZQLit("-15.9"))), 1);
  EXPECT_EQ(a.MapToPix(a.Quant(ZQLit("15.9"))), 319);
  EXPECT_TRUE(SameReal(a.VisibleRange().lower, ZQLit("-16")));
  EXPECT_TRUE(SameReal(a.VisibleRange().upper, ZQLit("15.9")));
  EXPECT_TRUE(SameReal(a.ScrolledRange().lower, ZQLit("-15.9")));
  EXPECT_TRUE(SameReal(a.PixelStep(), ZQLit("0.1")));
}

TEST(Mapping, VerticalAxisIntervalsAndDoubleWidth) {
  VertToQuant y{};
  y.range = {ZQLit("-10.9"), ZQLit("10.9")};
  y.SetShape(218, ToQuant::Vertical);
  y.SetPixExtent(0, 218);
  EXPECT_TRUE(SameReal(y.PixelStep(), ZQLit("0.1")));
  // Rows count downwards, so the upper end of the range is on row 0.
  EXPECT_EQ(y.MapToPix(y.Quant(ZQLit("10.9"))), 0);
  EXPECT_EQ(y.MapToPix(y.Quant(ZQLit("-10.9"))), 218);
  // With DoubleWidth the stored -10 to 10 is shown as -20 to 20.
  y.range = {ZQ_N10, ZQ_10};
  y.SetShape(219, ToQuant::Vertical | ToQuant::DoubleWidth);
  EXPECT_TRUE(SameReal(y.VisibleRange().lower, ZQLit("-20")));
  EXPECT_TRUE(SameReal(y.VisibleRange().upper, ZQLit("20")));
}

TEST(Mapping, StandardPlotAreaOfTheDecimalWindow) {
  Mapper m{};
  m.SetDomain({{ZQLit("-15.9"), ZQLit("15.9")}, {ZQLit("-10.9"), ZQLit("10.9")}});
  const TPixL origin = m.MapToPix(ZQ_0, ZQ_0);
  EXPECT_EQ(origin.x, 160);
  // Vertically there are 219 steps, so zero lies halfway, at 2112 + 109.5 * 128 = 16128, exactly
  // where row 110 starts.
  EXPECT_EQ(origin.y, 110);
  // The centre of column 1, 2048 + 128 + 64: the horizontal axis has the pad.
  EXPECT_EQ(m.horiz.MapToQuant(ZQLit("-15.9")), 2240u);
  EXPECT_EQ(m.horiz.MapToQuant(ZQLit("15.9")), 42944u);
  EXPECT_EQ(m.vert.MapToQuant(ZQLit("10.9")), 2112u);
  EXPECT_EQ(m.vert.MapToQuant(ZQLit("-10.9")), 30144u);
  // Column 1, not 0, maps back to the stored low end because of the pad; the vertical axis starts
  // at row 0.
  const TPix_ZQ_Real back = m.MapFromPix({1, 0});
  EXPECT_TRUE(SameReal(back.x, ZQLit("-15.9")));
  EXPECT_TRUE(SameReal(back.y, ZQLit("10.9")));
  // The value 0 sits at the centre of column 160, which spans 160 to 161.
  EXPECT_TRUE(SameReal(m.horiz.PixOfZero(), ZQLit("160.5")));
  // The owner's bits survive a new domain.
  m.horiz.flags |= 1u << 20;
  m.SetDomain({{ZQ_N10, ZQ_10}, {ZQ_N10, ZQ_10}});
  EXPECT_NE(m.horiz.flags & (1u << 20), 0u);
  EXPECT_EQ(m.horiz.LastPixel(), 319);
}
