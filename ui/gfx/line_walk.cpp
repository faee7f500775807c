// The integer midpoint walk: closed forms for resuming it inside a clipped piece.
#include "ui/gfx/line_walk.h"

namespace {

using Wide = __int128;

Wide FloorDiv(Wide a, Wide b) {  // b > 0
  Wide q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

Wide CeilDiv(Wide a, Wide b) { return -FloorDiv(-a, b); }

Wide Max(Wide a, Wide b) { return a > b ? a : b; }
Wide Min(Wide a, Wide b) { return a < b ? a : b; }

}  // namespace

LineWalk::LineWalk(long x1, long y1, long x2, long y2) {
  long dx = x2 - x1, dy = y2 - y1, ady = dy < 0 ? -dy : dy;
  steep = ady >= dx && dy != 0;
  if (steep) {
    majorStart = y1;
    minorStart = x1;
    majorDir = dy < 0 ? -1 : 1;
    minorDir = 1;
    major = ady;
    minor = dx;
  } else {
    majorStart = x1;
    minorStart = y1;
    majorDir = 1;
    minorDir = dy < 0 ? -1 : 1;
    major = dx;
    minor = ady;
  }
  e0 = -(major / 2);
}

long LineWalk::StepsBefore(long j) const {
  if (minor == 0 || j <= 0) return 0;
  // With an extent of 1 the error starts at 0 and every pixel after the first steps.
  if (major < 2) return j * minor;
  // The error stays in [-major, 0) after every pixel, so the steps are a floor division.
  return static_cast<long>(FloorDiv(e0 + Wide(j) * minor, major) + 1);
}

bool LineWalk::Range(long left, long top, long right, long bottom, long* first, long* last) const {
  long lo = steep ? top : left, hi = steep ? bottom : right;    // major axis bounds
  long mlo = steep ? left : top, mhi = steep ? right : bottom;  // minor axis bounds
  Wide a = (Wide(lo) - majorStart) * majorDir, b = (Wide(hi) - majorStart) * majorDir;
  Wide j0 = Max(Min(a, b), 0), j1 = Min(Max(a, b), major);
  // Steps that keep the minor coordinate inside the bounds.
  Wide s0 = minorDir > 0 ? Wide(mlo) - minorStart : Wide(minorStart) - mhi;
  Wide s1 = minorDir > 0 ? Wide(mhi) - minorStart : Wide(minorStart) - mlo;
  if (minor == 0) {
    if (s0 > 0 || s1 < 0) return false;
  } else if (major >= 2) {
    if (s0 > 0) j0 = Max(j0, CeilDiv((s0 - 1) * major - e0, minor));
    j1 = Min(j1, CeilDiv(s1 * major - e0, minor) - 1);
  }
  if (j0 > j1) return false;
  *first = static_cast<long>(j0);
  *last = static_cast<long>(j1);
  return true;
}
