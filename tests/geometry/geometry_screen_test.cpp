// Display items from evaluated instructions over the default window: points at their pixel and
// plot position, lines and half-lines reaching the border, vectors, lists, polygons, circles and
// arcs, traces kept once per position, and huge or undefined coordinates off the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "apps/geometry/geometry_plot.h"
#include "apps/geometry/geometry_screen.h"
#include "cas/app_cas.h"

namespace {

using CGeoData = TGeometry::CGeoData;

// The construction's one instruction of the definition, evaluated and converted.
struct Built {
  TOwnedGeometry app;
  TGeoScreen screen;
  CGeoData *g = nullptr;

  // The order matters: the instruction must be in the construction before instructionChanged(0,
  // ...) can evaluate it, and its value must exist before display items can be made from it.
  // Follow hands the construction's window to the screen first, so the pixel positions asserted
  // below belong to that window. BitField1 is set before all of this because visibility and
  // tracing affect what the update makes.
  explicit Built(const wchar_t *def, uint8_t bits = GeoDefaultBits1) {
    TGeoValue v;
    EXPECT_EQ(CasParseString(EngineCasParser, def, v.reset(), 1000), nullptr);
    g = new CGeoData(v.get(), L"GA", &app);
    g->BitField1 = bits;
    app.InstructionAddAtPos(g, 0);
    app.instructionChanged(0, false, false);
    screen.Follow(app);
    screen.UpdateDisplayItemsFromPlotInstructions(app, 0);
  }
  const TGeoDisplayData &Item(long i) const { return *g->displayData[size_t(i)]; }
};

// Accepts points on or past an edge of the 320 by 220 pixel area, since an extended line may end
// slightly outside it.
bool OnBorder(int64_t x, int64_t y) { return x <= 0 || x >= 320 || y <= 0 || y >= 220; }

TEST(GeometryScreen, APointLiesAtItsPixelWithItsExactPosition) {
  Built b(L"point(2.5,3.5)");
  ASSERT_EQ(b.g->displayUsed, 1);
  EXPECT_EQ(b.Item(0).Kind(), GeoDisplayPoint);
  // The default window starts at x = -16 with 0.1 units per pixel, so x = 2.5 gives (2.5 + 16) /
  // 0.1 = 185. Rows count downwards from y = 11, so y = 3.5 gives (11 - 3.5) / 0.1 = 75.
  EXPECT_EQ(b.Item(0).w[0], 185);
  EXPECT_EQ(b.Item(0).w[1], 75);
  EXPECT_DOUBLE_EQ(b.Item(0).plot[0], 2.5);
  EXPECT_DOUBLE_EQ(b.Item(0).plot[1], 3.5);
  // The extents are kept in plot units, not pixels.
  EXPECT_DOUBLE_EQ(b.screen.extents[0], 2.5);
  EXPECT_DOUBLE_EQ(b.screen.extents[3], 3.5);
}

TEST(GeometryScreen, StraightObjectsKeepOrExtendTheirEnds) {
  Built segment(L"segment(point(0,0),point(3,4))");
  ASSERT_EQ(segment.g->displayUsed, 1);
  const TGeoDisplayData &s = segment.Item(0);
  EXPECT_EQ(s.Kind(), GeoDisplayStraight);
  EXPECT_EQ(s.flags & GeoDisplayBeyondEnds, 0);
  // The plot origin is pixel (160, 110). The end (3, 4) lies 30 pixels to the right and 40 up, at
  // (190, 70).
  EXPECT_EQ(s.w[0], 160);
  EXPECT_EQ(s.w[1], 110);
  EXPECT_EQ(s.w[2], 190);
  EXPECT_EQ(s.w[3], 70);

  Built line(L"line(point(0,0),point(1,1))");
  ASSERT_EQ(line.g->displayUsed, 1);
  const TGeoDisplayData &l = line.Item(0);
  EXPECT_EQ(l.flags & 0x17, GeoDisplayStraight | GeoDisplayBeyondEnds);
  // Either end may land on either side, so the test asks only that both reach the border.
  EXPECT_TRUE(OnBorder(l.w[0], l.w[1])) << l.w[0] << "," << l.w[1];
  EXPECT_TRUE(OnBorder(l.w[2], l.w[3])) << l.w[2] << "," << l.w[3];

  Built half(L"half_line(point(0,0),point(1,1))");
  ASSERT_EQ(half.g->displayUsed, 1);
  const TGeoDisplayData &h = half.Item(0);
  // A half-line carries the same flag as a full line, so the flag alone cannot tell which end was
  // extended; the coordinates checked next do.
  EXPECT_EQ(h.flags & GeoDisplayBeyondEnds, GeoDisplayBeyondEnds);
  EXPECT_EQ(h.w[0], 160) << "the origin stays";
  EXPECT_EQ(h.w[1], 110);
  EXPECT_TRUE(OnBorder(h.w[2], h.w[3]));

  Built arrow(L"vector(point(0,0),point(1,1))");
  ASSERT_EQ(arrow.g->displayUsed, 1);
  EXPECT_EQ(arrow.Item(0).flags & GeoDisplayUpperByte, GeoDisplayVector);
  // The tip stays one unit from the origin, 160 + 10 = 170: a vector is not lengthened to the
  // border.
  EXPECT_EQ(arrow.Item(0).w[2], 170);
}

TEST(GeometryScreen, AListOfTwoPointsIsTwoPoints) {
  Built b(L"[point(1,1),point(2,2)]");
  ASSERT_EQ(b.g->displayUsed, 2);
  EXPECT_EQ(b.Item(0).Kind(), GeoDisplayPoint);
  EXPECT_EQ(b.Item(1).Kind(), GeoDisplayPoint);
}

TEST(GeometryScreen, APolygonIsOneClosedPolyline) {
  Built b(L"triangle(point(0,0),point(4,0),point(0,3))");
  ASSERT_EQ(b.g->displayUsed, 1);
  const TGeoDisplayData &p = b.Item(0);
  EXPECT_EQ(p.Kind(), GeoDisplayPolyline);
  // Three corners and the repeated first one make at least four points; the first and last must
  // coincide for the outline to close.
  ASSERT_GE(p.count, 4);
  EXPECT_EQ(p.points[0].x, p.points[size_t(p.count - 1)].x);
  EXPECT_EQ(p.points[0].y, p.points[size_t(p.count - 1)].y);
}

TEST(GeometryScreen, CirclesAndArcs) {
  Built full(L"circle(point(0,0),2)");
  ASSERT_EQ(full.g->displayUsed, 1);
  const TGeoDisplayData &c = full.Item(0);
  EXPECT_EQ(c.Kind(), GeoDisplayCircle);
  EXPECT_EQ(c.flags & GeoDisplayArc, 0);
  EXPECT_EQ(c.w[0], 160);
  EXPECT_EQ(c.w[1], 110);
  // A radius of 2 units at 0.1 units per pixel is 20 pixels, while the extents keep plot units,
  // with the leftmost x at 0 - 2 = -2.
  EXPECT_EQ(c.w[2], 20);
  EXPECT_DOUBLE_EQ(full.screen.extents[0], -2);

  Built arc(L"circle(point(0,0),2,0.0,evalf(pi/2))");
  ASSERT_EQ(arc.g->displayUsed, 1);
  EXPECT_EQ(arc.Item(0).flags & GeoDisplayArc, GeoDisplayArc);
  EXPECT_EQ(arc.Item(0).ArcStart(), 3073);
  EXPECT_EQ(arc.Item(0).ArcEnd(), 4096);

  Built round(L"circle(point(0,0),2,0,2*pi)");
  ASSERT_EQ(round.g->displayUsed, 1);
  EXPECT_EQ(round.Item(0).flags & GeoDisplayArc, 0) << "a whole turn is drawn as the circle";

  // At 0.1 units per pixel this radius would be 1E301 pixels, far more than an int64_t can hold,
  // so it has to be limited before it becomes an integer.
  Built huge(L"circle(point(0,0),1E300)");
  ASSERT_EQ(huge.g->displayUsed, 1);
  EXPECT_EQ(huge.Item(0).w[2], int64_t(GeoRadiusLimit)) << "the radius is bounded, not overflowed";
}

TEST(GeometryScreen, WhatIsNoNumberDrawsNothing) {
  // Neither a nor b has a value, so the evaluated point has no numeric coordinates to place.
  Built symbolic(L"point(a,b)");
  EXPECT_EQ(symbolic.g->displayUsed, 0);
  Built hidden(L"point(1,1)", GeoDefaultBits1 & ~GeoVisible);
  EXPECT_EQ(hidden.g->displayUsed, 0);
  Built number(L"5");
  EXPECT_EQ(number.g->displayUsed, 0) << "no graphic value";
}

TEST(GeometryScreen, HugeAndUndefinedCoordinatesAreOffTheScreen) {
  TGeoScreen s;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(s.PixelX(1e300), GeoOffScreen);
  EXPECT_EQ(s.PixelX(-1e300), -GeoOffScreen);
  // Pixel rows grow downwards, so a hugely negative y ends at the positive limit, the reverse of
  // x.
  EXPECT_EQ(s.PixelY(-1e300), GeoOffScreen);
  EXPECT_EQ(s.PixelX(nan), GeoOffScreen);
  EXPECT_EQ(s.PixelY(nan), GeoOffScreen);
  EXPECT_EQ(s.PixelX(std::numeric_limits<double>::infinity()), GeoOffScreen);
  long px = 0, py = 0, qx = 0, qy = 0;
  // One huge and one undefined coordinate together: the far end must still come out within the
  // off-screen limit, whatever direction is chosen.
  s.ExtendLine(0, 0, 1e300, nan, px, py, qx, qy);
  EXPECT_EQ(std::labs(qx) <= GeoOffScreen && std::labs(qy) <= GeoOffScreen, true);
}

TEST(GeometryScreen, ATraceKeepsEachPositionOnceAndFollowsTheWindow) {
  Built b(L"point(1,2)", GeoDefaultBits1 | GeoTraced);
  // The update in the constructor has already recorded the first position.
  ASSERT_EQ(b.g->Trace.size(), 1u);
  b.screen.UpdateDisplayItemsFromPlotInstructions(b.app, 0);
  EXPECT_EQ(b.g->Trace.size(), 1u) << "the same position again";
  EXPECT_EQ(b.g->Trace[0].pixel[0], 170);
  // Moving the left edge from -16 to -6 shifts x = 1 from pixel (1 + 16) / 0.1 = 170 to (1 + 6) /
  // 0.1 = 70. The stored position keeps its plot coordinates and only its pixel is worked out
  // again.
  b.app.dims[0].window_xmin[0] = -6;
  b.screen.Follow(b.app);
  b.screen.UpdateDisplayItemsFromPlotInstructions(b.app, 0);
  EXPECT_EQ(b.g->Trace[0].pixel[0], 70) << "the trace follows a pan";
}

}  // namespace

namespace {

// The live window kept usable: two significant digits of units per pixel, the width within 0.001
// and 10000 units, and a stored window that is no window replaced by the default.
TEST(GeometryWindow, NormalisationRoundsBoundsAndRepairs) {
  struct TCase {
    double upp, xmin;
    double wantUpp, wantXmin;
  };
  // 0.123 rounds to 0.12, and the corner moves to a whole number of pixels: -16 / 0.12 is about
  // -133, giving -15.96. The width bounds give 0.001 / 320 = 3.1e-6 and 10000 / 320 = 31 after
  // rounding. A scale that is zero, negative, infinite or NaN discards the corner too, so xmin 3
  // becomes -16.
  const TCase cases[] = {
      {0.123, -16, 0.12, -15.96}, {0.1, -16.04, 0.1, -16}, {1e-9, 0, 3.1e-6, 0}, {1e9, 0, 31, 0},
      {NAN, -16, 0.1, -16},       {-0.5, 3, 0.1, -16},     {0, 3, 0.1, -16},     {INFINITY, 3, 0.1, -16},
  };
  for (const TCase &c : cases) {
    TGeometry::TDims d;
    d.CartToPix[1] = c.upp;
    d.window_xmin[0] = c.xmin;
    NormalizeDims(d, 320);
    EXPECT_NEAR(d.CartToPix[1], c.wantUpp, c.wantUpp * 1e-9) << c.upp;
    // Only CartToPix[1] was set above, so this checks that normalising also renews its reciprocal,
    // pixels per unit.
    EXPECT_NEAR(d.CartToPix[0], 1 / c.wantUpp, 1e-6 / c.wantUpp) << c.upp;
    EXPECT_NEAR(d.window_xmin[0], c.wantXmin, 1e-9) << c.upp;
  }
  TGeometry::TDims d;
  d.window_xmin[1] = NAN;
  NormalizeDims(d, 320);
  EXPECT_DOUBLE_EQ(d.window_xmin[1], -11) << "a corner that is no number";
}

}  // namespace
