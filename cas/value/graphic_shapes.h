// What a CAS graphic value reduces to: plain shapes in double precision.
//
// The CAS bridge walks a geometric value (points, segments, lines, polygons, curves, circles and
// lists of them) and hands the result over in these records, so that the equation writer can draw
// it without knowing the engine.
#pragma once

#include <cstdint>
#include <vector>

struct TGraphicPoint {
  double x, y;
};

struct TGraphicSegment {
  enum TKind : uint8_t {
    kSegment = 0,
    kHalfLine = 1,  // from the first point through the second
    kLine = 2,      // through both points
  };
  double x0, y0, x1, y1;
  TKind kind;
  bool graded;  // drawn fading from the first end to the second (a vector)
};

// Angles in 1/4096 of a turn, as the drawing library's arcs take them; (0, 4096) a whole circle.
struct TGraphicCircle {
  static constexpr int32_t kFullTurn = 4096;
  double cx, cy, radius;
  int32_t start, end;
};

struct TGraphicShapes {
  std::vector<TGraphicSegment> segments;
  std::vector<TGraphicPoint> points;
  std::vector<std::vector<TGraphicPoint>> polylines;
  std::vector<TGraphicCircle> circles;
};
