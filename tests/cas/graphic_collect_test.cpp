// CAS graphic values as plain shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "cas/graphic_collect.h"
#include "tests/cas/state_fixture.h"
#include "tests/support/cas_values.h"

namespace {

class GraphicCollect : public castest::WithCalc {
 protected:
  // A failed evaluation is recorded but doesn't stop the test, so the return value is the
  // collector's verdict alone, and the refusal test can expect false from it.
  bool Collect(const char* text, TGraphicShapes& shapes) {
    CasVal v;
    EXPECT_TRUE(CasEvaluate(text, v.Out())) << text;
    return CasCollectGraphic(v.Get(), shapes);
  }
};

TEST_F(GraphicCollect, PointsSegmentsLinesAndVectorsBecomeTheirRecords) {
  struct TCase {
    const char* text;
    TGraphicSegment::TKind kind;
    // Tells a vector from a plain segment, since both come back as kSegment.
    bool graded;
  } const cases[] = {
      {"segment(0,2+i)", TGraphicSegment::kSegment, false},
      {"line(0,2+i)", TGraphicSegment::kLine, false},
      {"half_line(0,2+i)", TGraphicSegment::kHalfLine, false},
      {"vector(0,2+i)", TGraphicSegment::kSegment, true},
  };
  for (const TCase& c : cases) {
    TGraphicShapes shapes;
    ASSERT_TRUE(Collect(c.text, shapes)) << c.text;
    ASSERT_EQ(shapes.segments.size(), 1u) << c.text;
    const TGraphicSegment& s = shapes.segments[0];
    EXPECT_EQ(s.kind, c.kind) << c.text;
    EXPECT_EQ(s.graded, c.graded) << c.text;
    // Points are complex numbers: the second argument, 2+i, must land in x1 = 2 and y1 = 1.
    EXPECT_DOUBLE_EQ(s.x1, 2) << c.text;
    EXPECT_DOUBLE_EQ(s.y1, 1) << c.text;
  }
  TGraphicShapes shapes;
  // A list of graphics is collected into one set of shapes, in list order; point(3) is real, so
  // its y is 0.
  ASSERT_TRUE(Collect("[point(1,2),point(3)]", shapes));
  ASSERT_EQ(shapes.points.size(), 2u);
  EXPECT_DOUBLE_EQ(shapes.points[0].y, 2);
  EXPECT_DOUBLE_EQ(shapes.points[1].x, 3);
  EXPECT_DOUBLE_EQ(shapes.points[1].y, 0);
}

TEST_F(GraphicCollect, PolygonsAndCurvesArePolylines) {
  TGraphicShapes shapes;
  ASSERT_TRUE(Collect("polygon(0,1,i)", shapes));
  ASSERT_EQ(shapes.polylines.size(), 1u);
  // Three vertices give four points, as a closed outline returns to its start.
  EXPECT_EQ(shapes.polylines[0].size(), 4u);
  TGraphicShapes curve;
  ASSERT_TRUE(Collect("plotfunc(x^2,x=-1..1)", curve));
  ASSERT_EQ(curve.polylines.size(), 1u);
  // The number of samples is the engine's choice, so just a lower bound is checked; the first
  // sample is (-1)^2 = 1 at x = -1.
  EXPECT_GT(curve.polylines[0].size(), 10u);
  EXPECT_DOUBLE_EQ(curve.polylines[0].front().x, -1);
  EXPECT_DOUBLE_EQ(curve.polylines[0].front().y, 1);
}

TEST_F(GraphicCollect, CirclesTakeTheirDiameterAndArcsTheirAngles) {
  TGraphicShapes shapes;
  ASSERT_TRUE(Collect("circle(1+i,2)", shapes));
  ASSERT_EQ(shapes.circles.size(), 1u);
  const TGraphicCircle& c = shapes.circles[0];
  EXPECT_DOUBLE_EQ(c.cx, 1);
  EXPECT_DOUBLE_EQ(c.cy, 1);
  EXPECT_DOUBLE_EQ(c.radius, 2);
  // A whole circle spans 0 to kFullTurn in integer angle units.
  EXPECT_EQ(c.start, 0);
  EXPECT_EQ(c.end, TGraphicCircle::kFullTurn);
  TGraphicShapes arc;
  ASSERT_TRUE(Collect("arc(0,2,pi/2)", arc));
  ASSERT_EQ(arc.circles.size(), 1u);
  // A quarter turn, truncated: the turn is taken as 6.28318530718, a little more than 2 pi.
  EXPECT_EQ(arc.circles[0].start, TGraphicCircle::kFullTurn - 1023);
  // The end is kFullTurn, not 0, so it stays above the start.
  EXPECT_EQ(arc.circles[0].end, TGraphicCircle::kFullTurn);
}

// Both outputs of the engine's real and imaginary parts must be floating-point: a symbolic
// coordinate gives a real part that is a name and an imaginary part 0.0.
TEST_F(GraphicCollect, ValuesThatAreNotEntirelyGraphicAreRefused) {
  // One element that isn't graphic, the 7, refuses the whole list.
  for (const char* text : {"[]", "5", "[point(1),7]", "point(1,2,3)", "segment(0,x)", "circle(0,x)"}) {
    TGraphicShapes shapes;
    EXPECT_FALSE(Collect(text, shapes)) << text;
  }
  // A null value is refused too.
  EXPECT_FALSE(CasCollectGraphic(nullptr, *std::make_unique<TGraphicShapes>()));
}

}  // namespace
