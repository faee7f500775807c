// Hit tests of display items, in integer pixel arithmetic except for the angle on an arc.
#include "apps/geometry/geometry_display.h"

#include <cmath>
#include <cstdlib>

namespace {

long Min(long a, long b) { return a < b ? a : b; }
long Max(long a, long b) { return a < b ? b : a; }

// The integer square root of s by six Newton steps from the start value.
long NewtonRoot(unsigned long long s, long start) {
  // Six halvings can leave a remainder (100 ends at 1), so s = 0 is answered at once.
  if (s == 0) return 0;
  unsigned long long h = start > 0 ? (unsigned long long)start : s;
  // A start far from the root ends too high, never below it: start 10 with s = 1000000 gives 1769,
  // not 1000.
  for (int step = 0; step < 6 && h != 0; ++step) h = (h + s / h) / 2;
  return long(h);
}

}  // namespace

bool TGeoDisplayData::IsCloseToPoint(long x, long y, long px, long py, long tolerance) {
  return std::labs(x - px) <= tolerance && std::labs(y - py) <= tolerance;
}

bool TGeoDisplayData::IsCloseToLine(long x1, long y1, long x2, long y2, long px, long py, long tolerance) {
  const long dx = x2 - x1, dy = y2 - y1;
  // A piece spanning at most 2 pixels each way is tested as its midpoint, which also keeps d2
  // below from being 0.
  if (std::labs(dx) <= 2 && std::labs(dy) <= 2) return IsCloseToPoint((x1 + x2) / 2, (y1 + y2) / 2, px, py, tolerance);
  const long long c = (long long)dy * px - (long long)dx * py + (long long)dx * y1 - (long long)dy * x1;
  const unsigned long long c2 = (unsigned long long)(c < 0 ? -c : c) * (unsigned long long)(c < 0 ? -c : c);
  const unsigned long long d2 = (unsigned long long)((long long)dx * dx + (long long)dy * dy);
  // The squared distance to the infinite line is c2 / d2, so no root is needed. From (0, 0) to
  // (100, 0), pixel (50, 3) gives 90000 / 10000 = 9, a hit at tolerance 3.
  if (c2 / d2 > (unsigned long long)((long long)tolerance * tolerance)) return false;
  // The line test ignores the ends, so the pixel must also lie within the piece along its longer
  // axis.
  if (std::labs(dx) > std::labs(dy)) return px >= Min(x1, x2) - tolerance && px <= Max(x1, x2) + tolerance;
  return py >= Min(y1, y2) - tolerance && py <= Max(y1, y2) + tolerance;
}

long TGeoDisplayData::ArcAngle(long dx, long dy) {
  // Adding a full turn keeps the angle positive before truncation; the factor is 4096 / 2π. Offset
  // (-1, 0) gives 6144, reduced to 2048.
  const long a = long((1.570796326795 - std::atan2(double(dx), double(dy)) + 6.28318530718) * 651.8986469043604);
  return ((a % GeoTurn) + GeoTurn) % GeoTurn;
}

bool TGeoDisplayData::IsCloseToCircle(long cx, long cy, long r, bool arc, long start, long end, long px, long py,
                                      long tolerance) {
  const long dx = px - cx, dy = py - cy;
  const long d = NewtonRoot((unsigned long long)((long long)dx * dx + (long long)dy * dy), r);
  if (d < r - tolerance || d > r + tolerance) return false;
  // An arc spanning more than 4080 of the 4096 units counts as a full circle.
  if (!arc || std::labs(start - end) > 4080) return true;
  const long a = ArcAngle(dx, dy);
  // The second test serves arcs running past a full turn: from 3500 to 5000, a = 500 matches as
  // 4596.
  if (start < end) return (start <= a && a <= end) || (start <= a + GeoTurn && a + GeoTurn <= end);
  return end <= a && a <= start;
}

bool TGeoDisplayData::IsCloseToCurve(const Tpoint *points, long count, long px, long py, long tolerance) {
  // Starting at 1 pairs each point with its predecessor, so fewer than two points never hit.
  for (long i = 1; i < count; ++i)
    if (IsCloseToLine(long(points[i - 1].x), long(points[i - 1].y), long(points[i].x), long(points[i].y), px, py,
                      tolerance))
      return true;
  return false;
}

bool TGeoDisplayData::IsCloseTo(long px, long py, long tolerance) const {
  switch (Kind()) {
    case GeoDisplayPoint:
      return IsCloseToPoint(long(w[0]), long(w[1]), px, py, tolerance);
    case GeoDisplayStraight:
      return IsCloseToLine(long(w[0]), long(w[1]), long(w[2]), long(w[3]), px, py, tolerance);
    case GeoDisplayCircle:
      return IsCloseToCircle(long(w[0]), long(w[1]), long(w[2]), (flags & GeoDisplayArc) != 0, ArcStart(), ArcEnd(), px,
                             py, tolerance);
    case GeoDisplayPolyline:
      return IsCloseToCurve(points.get(), count, px, py, tolerance);
    default:
      return false;
  }
}
