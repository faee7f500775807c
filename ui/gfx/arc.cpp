// Circle and arc outlines.
#include "ui/gfx/bitmap.h"
#include "ui/gfx/shapes.h"

namespace {

using Wide = __int128;

// Radii and centres beyond these are not drawn: squares must stay inside 64 bits.
constexpr long kMaxRadius = 1L << 30;

// Smallest X with X * X >= v (v >= 0).
long CeilSqrt(long v) {
  long x = 0;
  for (long bit = 1L << 31; bit; bit >>= 1)
    if (Wide(x + bit) * (x + bit) < v) x += bit;
  return v > 0 ? x + 1 : 0;
}

// The outer-rounded circle of radius r: the pixels (X, t) with X = ceil(sqrt(r^2 - t^2)) for
// 2 t^2 < r^2 in the first octant, (t, X) in the second, and their images in the other quarters.
// Calls f(dx, dy) for every pixel in walk order, clockwise on the screen from (r, 0), and at the
// end visits the start pixel a second time. Pixels outside [left, right] x [top, bottom]
// (offsets from the centre) are skipped without walking to them.
template <class F>
void CircleWalk(long r, long left, long top, long right, long bottom, F f) {
  if (r < 1) return;
  long tmax = CeilSqrt((r * r + 1) / 2);
  while (tmax > 0 && 2 * tmax * tmax >= r * r) --tmax;
  auto X = [r](long t) { return CeilSqrt(r * r - t * t); };
  auto visible = [&](long dx, long dy) { return dx >= left && dx <= right && dy >= top && dy <= bottom; };
  // Quarter q turns (a, b) clockwise q times: (a, b) -> (-b, a).
  auto turn = [](int q, long a, long b, long* dx, long* dy) {
    long const x[4] = {a, -b, -a, b}, y[4] = {b, a, -b, -a};
    *dx = x[q];
    *dy = y[q];
  };
  // The values of t whose pixel can be visible: t appears, with a sign, as one offset.
  auto bounds = [&](bool alongX, long sign, long* lo, long* hi) {
    long a = alongX ? left : top, b = alongX ? right : bottom;
    *lo = sign > 0 ? a : -b;
    *hi = sign > 0 ? b : -a;
  };
  bool const firstAlongX[4] = {false, true, false, true}, secondAlongX[4] = {true, false, true, false};
  long const firstSign[4] = {1, -1, -1, 1}, secondSign[4] = {1, 1, -1, -1};
  for (int q = 0; q < 4; ++q) {
    long lo, hi, dx, dy;
    bounds(firstAlongX[q], firstSign[q], &lo, &hi);
    for (long t = lo < 0 ? 0 : lo; t <= tmax && t <= hi; ++t) {
      turn(q, X(t), t, &dx, &dy);
      if (visible(dx, dy)) f(dx, dy);
    }
    bounds(secondAlongX[q], secondSign[q], &lo, &hi);
    for (long t = tmax < hi ? tmax : hi; t >= 1 && t >= lo; --t) {
      turn(q, t, X(t), &dx, &dy);
      if (visible(dx, dy)) f(dx, dy);
    }
  }
  if (visible(r, 0)) f(r, 0);
}

}  // namespace

void Cbitmap::Arc(long cx, long cy, bool counterClockwise, long r, unsigned colour, long start, long end) {
  if (colour > kLastColor || r < 0 || r > kMaxRadius) return;
  if (cx > kMaxRadius * 4 || cx < -kMaxRadius * 4 || cy > kMaxRadius * 4 || cy < -kMaxRadius * 4) return;
  // Offsets from the centre that can reach the bitmap.
  long left = -cx, top = -cy, right = width - 1 - cx, bottom = height - 1 - cy;
  if (r == 0) {
    SetPixel(cx, cy, colour);
    return;
  }
  if ((end > start ? end - start : start - end) > 4094) {
    CircleWalk(r, left, top, right, bottom, [&](long dx, long dy) { SetPixel(cx + dx, cy + dy, colour); });
    return;
  }
  if (start > 4095 || start < -4095) {
    long shift = start - start % 4096;
    start -= shift;
    end -= shift;
  }
  if (start < 0) start += 4096, end += 4096;
  if (counterClockwise) {
    long s = 4096 - end;
    end = 4096 - start;
    start = s;
  }
  long sx = r * Sin4096(start + 1024) >> 16, sy = r * Sin4096(start) >> 16;
  long ex = r * Sin4096(end + 1024) >> 16, ey = r * Sin4096(end) >> 16;
  if (start == end) {
    SetPixel(cx + sx, cy + sy, colour);
    return;
  }
  long span = ((end - start) % 4096 + 4096) % 4096;
  bool narrow = span < 2048 || (span == 2048 && end < start);
  CircleWalk(r, left, top, right, bottom, [&](long dx, long dy) {
    bool afterStart = Wide(sy) * dx - Wide(sx) * dy <= 0;
    bool beforeEnd = Wide(ey) * dx - Wide(ex) * dy >= 0;
    if (narrow ? afterStart && beforeEnd : afterStart || beforeEnd) SetPixel(cx + dx, cy + dy, colour);
  });
}
