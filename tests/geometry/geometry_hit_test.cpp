// Hit tests of display items: points, straight pieces (short ones at their midpoint), circles and
// arcs (with ranges running past a full turn or given backwards), polylines, hidden kinds.
#include <gtest/gtest.h>

#include <cmath>

#include "apps/geometry/geometry_display.h"

namespace {

using D = TGeoDisplayData;

// The pixel at angle a (in 1/4096 turn) on the circle of radius r round the centre.
void PixelAt(long a, long r, long &dx, long &dy) {
  // The factor is a full turn in radians. At radius 1000 one angle unit covers about 1.5 pixels,
  // so rounding to whole pixels moves the angle by less than one unit.
  const double t = double(a) / 4096 * 6.28318530718;
  dx = std::lround(r * std::cos(t));
  dy = std::lround(r * std::sin(t));
}

// The pixel (103,47) is 3 off on both axes, about 4.2 away in a straight line, and still matches:
// each axis is compared on its own.
TEST(GeometryHitTest, APointMatchesWithinTheToleranceSquare) {
  D d;
  d.flags = GeoDisplayPoint;
  d.w[0] = 100;
  d.w[1] = 50;
  EXPECT_TRUE(d.IsCloseTo(103, 47, 3));
  EXPECT_FALSE(d.IsCloseTo(104, 50, 3));
  EXPECT_FALSE(d.IsCloseTo(100, 54, 3));
}

TEST(GeometryHitTest, AStraightPieceMatchesNearItAndWithinItsExtent) {
  EXPECT_TRUE(D::IsCloseToLine(0, 0, 100, 0, 50, 3, 3));
  EXPECT_FALSE(D::IsCloseToLine(0, 0, 100, 0, 50, 4, 3));
  EXPECT_TRUE(D::IsCloseToLine(0, 0, 100, 0, 103, 0, 3)) << "widened by the tolerance";
  EXPECT_FALSE(D::IsCloseToLine(0, 0, 100, 0, 104, 0, 3));
  EXPECT_TRUE(D::IsCloseToLine(10, 0, 10, 100, 12, 50, 3)) << "a steep piece";
  EXPECT_FALSE(D::IsCloseToLine(10, 0, 10, 100, 10, 104, 3));
  // At x = 52 the pixel is 4 below the line, more than the tolerance, but its perpendicular
  // distance is about 2.8. The vertical gap alone must not decide.
  EXPECT_TRUE(D::IsCloseToLine(0, 0, 100, 100, 52, 48, 3)) << "a diagonal";
  EXPECT_FALSE(D::IsCloseToLine(0, 0, 100, 100, 60, 40, 3));
}

TEST(GeometryHitTest, AShortPieceIsTestedAtItsMidpoint) {
  // From (10,10) to (12,12): midpoint (11,11); a pixel on the line's extension beyond the square
  // of the midpoint does not match.
  EXPECT_TRUE(D::IsCloseToLine(10, 10, 12, 12, 13, 13, 2));
  // This pixel is on the line's extension and only 2 past the end on each axis, so the widened
  // extent of a longer piece would take it. It is 3 from the midpoint, which rejects it.
  EXPECT_FALSE(D::IsCloseToLine(10, 10, 12, 12, 14, 14, 2));
  EXPECT_TRUE(D::IsCloseToLine(10, 10, 10, 10, 10, 10, 0)) << "a piece of one pixel divides nothing by 0";
}

// Only the distance to the rim counts: (100,72) is 28 from the centre, 2 inside the radius of 30,
// while (134,100) is 4 outside.
TEST(GeometryHitTest, ACircleMatchesNearItsRim) {
  D d;
  d.flags = GeoDisplayCircle;
  d.w[0] = 100;
  d.w[1] = 100;
  d.w[2] = 30;
  EXPECT_TRUE(d.IsCloseTo(130, 100, 2));
  EXPECT_TRUE(d.IsCloseTo(100, 72, 2));
  EXPECT_FALSE(d.IsCloseTo(100, 100, 2)) << "the centre";
  EXPECT_FALSE(d.IsCloseTo(134, 100, 2));
  d.w[2] = 0;
  EXPECT_TRUE(d.IsCloseTo(100, 100, 0)) << "a circle of radius 0 at its centre";
  EXPECT_TRUE(d.IsCloseTo(101, 101, 2));
}

// An end of 4196 runs past the full turn of 4096 and reaches angle 100, so 50 matches as 4146. The
// backward range 4000 to 100 covers the angles between 100 and 4000, which leaves out 50 and 4050.
TEST(GeometryHitTest, AnArcMatchesWithinItsAngles) {
  struct Case {
    long start, end, angle;
    bool match;
  } cases[] = {
      {3000, 4196, 50, true}, {3000, 4196, 3500, true}, {3000, 4196, 2000, false},
      {4000, 100, 100, true}, {4000, 100, 2000, true},  {4000, 100, 4000, true},
      {4000, 100, 50, false}, {4000, 100, 4050, false}, {0, 4090, 2000, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << ".." << c.end << " at " << c.angle);
    long dx = 0, dy = 0;
    PixelAt(c.angle, 1000, dx, dy);
    ASSERT_NEAR(D::ArcAngle(dx, dy), c.angle, 1);
    D d;
    d.flags = GeoDisplayCircle | GeoDisplayArc;
    d.w[2] = 1000;
    d.SetArc(c.start, c.end);
    // The range is read back exactly as given, neither reduced to one turn nor put in order.
    EXPECT_EQ(d.ArcStart(), c.start);
    EXPECT_EQ(d.ArcEnd(), c.end);
    EXPECT_EQ(d.IsCloseTo(dx, dy, 3), c.match);
  }
}

// The pixel (25,25) is 25 away from both pieces, although it is inside the box around them.
TEST(GeometryHitTest, APolylineMatchesOnAnyOfItsPieces) {
  D d;
  d.flags = GeoDisplayPolyline;
  d.points = std::make_unique<D::Tpoint[]>(3);
  d.points[0] = {0, 0};
  d.points[1] = {50, 0};
  d.points[2] = {50, 50};
  d.count = d.room = 3;
  EXPECT_TRUE(d.IsCloseTo(25, 1, 2));
  EXPECT_TRUE(d.IsCloseTo(51, 25, 2));
  EXPECT_FALSE(d.IsCloseTo(25, 25, 2));
  // The array still holds three points; the count alone says how many are used.
  d.count = 1;
  EXPECT_FALSE(d.IsCloseTo(0, 0, 2)) << "one point makes no piece";
}

// The pixel is at the origin and the tolerance is wide, so it is the kind and not the distance
// that causes the miss.
TEST(GeometryHitTest, KindsWithBitTwoNeverMatch) {
  for (uint16_t kind = GeoDisplayHidden; kind <= GeoDisplayKindMask; ++kind) {
    D d;
    d.flags = kind;
    EXPECT_FALSE(d.IsCloseTo(0, 0, 100)) << kind;
  }
}

}  // namespace
