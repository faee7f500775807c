// Filled ellipses, elliptical pies and sectors, with an optional edge colour.
#include <initializer_list>

#include "ui/gfx/bitmap.h"
#include "ui/gfx/shapes.h"

namespace {

using Wide = __int128;

constexpr long kMaxRadius = 0x20000000;
constexpr long kSmallRadius = 499;  // up to this, rows are filled from a half-width table

// v * trig / 65536, truncated toward zero: a radius along an angle's sine or cosine.
long Along(long v, long trig) { return v * trig / 65536; }

// Half-widths of the rows of an ellipse: w[k] = rx * sqrt(1 - (k / ry)^2) rounded to the nearest
// whole number (halves up), so that w[0] = rx and w[ry] = 0. Computed exactly in integers: w is the
// largest x with (2x - 1)^2 ry^2 <= 4 rx^2 (ry^2 - k^2), i.e. the point half a pixel inside the
// pixel's outer neighbour boundary lies within the ellipse.
void HalfWidths(long rx, long ry, long* w) {
  Wide const rx2 = Wide(rx) * rx, ry2 = Wide(ry) * ry;
  long x = rx;
  for (long k = 0; k <= ry; ++k) {
    Wide limit = 4 * rx2 * (ry2 - Wide(k) * k);
    // Rows narrow as k grows, so the search continues from the previous row's width.
    while (x > 0 && Wide(2 * x - 1) * (2 * x - 1) * ry2 > limit) --x;
    w[k] = x;
  }
}

// Whether the offset (dx, dy) lies between the start ray s and the end ray e, clockwise.
struct Sector {
  Wide sx, sy, ex, ey;
  bool narrow;
  bool Contains(long dx, long dy) const {
    bool afterStart = sy * dx - sx * dy <= 0;
    bool beforeEnd = ey * dx - ex * dy >= 0;
    return narrow ? afterStart && beforeEnd : afterStart || beforeEnd;
  }
};

}  // namespace

void Cbitmap::FillArc(long cx, long cy, long rx, long ry, unsigned fill, long start, long end, unsigned edge) {
  if (rx < 0 || ry < 0 || rx > kMaxRadius || ry > kMaxRadius || fill > kLastColor) return;
  if (cx > (1L << 40) || cx < -(1L << 40) || cy > (1L << 40) || cy < -(1L << 40)) return;
  if (cx + rx < 0 || cy + ry < 0 || cx - rx >= width || cy - ry >= height) return;
  bool withEdge = edge <= kLastColor;
  if (start == end) {
    Line(cx, cy, 0, cx + Along(rx, Sin4096(start + 1024)), cy + Along(ry, Sin4096(start)), 0, withEdge ? edge : fill,
         withEdge ? edge : fill, nullptr);
    return;
  }
  bool whole = end - start >= 4096 || start - end >= 4096;
  if (rx > kSmallRadius || ry > kSmallRadius) {
    // A polygon of 256 sides (n = min(256, 2 max(rx, ry)) is 256 for these radii).
    long const n = 256;
    if (whole)
      end = start + 4096;
    else if (end < start)
      end += 4096 * ((start - end) / 4096 + 1);
    long span = (end - start) % 4096;
    long points[2 * (n + 2)];
    long count = 0;
    auto add = [&](long px, long py) {
      points[2 * count] = px;
      points[2 * count + 1] = py;
      ++count;
    };
    if (span != 0 && span != 4095) add(cx, cy);
    for (long a = start; a < end; a += 4096 / n) add(cx + Along(rx, Sin4096(a + 1024)), cy + Along(ry, Sin4096(a)));
    add(cx + Along(rx, Sin4096(end + 1024)), cy + Along(ry, Sin4096(end)));
    FillPoly(points, count, fill);
    if (withEdge)
      for (long i = 0; i < count; ++i) {
        long j = (i + 1) % count;
        Line(points[2 * i], points[2 * i + 1], 0, points[2 * j], points[2 * j + 1], 0, edge, edge, nullptr);
      }
    return;
  }
  if (rx < 1 || ry < 1) return;
  if (rx == 1 && ry == 1) {
    SetPixel(cx, cy, fill);
    return;
  }
  long w[kSmallRadius + 2];
  HalfWidths(rx, ry, w);
  w[ry + 1] = 0;
  auto run = [&](long x1, long x2, long y, unsigned c) { Line(x1, y, 0, x2, y, 0, c, c, nullptr); };
  auto rowVisible = [&](long y) { return y >= 0 && y < height; };
  if (whole && !withEdge) {
    for (long k = 0; k <= ry; ++k)
      for (long y : {cy + k, cy - k}) {
        if (rowVisible(y)) run(cx - w[k], cx + w[k], y, fill);
        if (k == 0) break;
      }
    return;
  }
  if (whole) {
    // From the outermost row inward; each row's edge covers the step from the row outside it.
    long o = 0;
    for (long k = ry; k >= 0; --k) {
      long t = w[k];
      for (long y : {cy + k, cy - k}) {
        if (rowVisible(y)) {
          if (o == t) {
            SetPixel(cx - o, y, edge);
            if (o != 0) SetPixel(cx + o, y, edge);
          } else {
            run(cx - o, cx - t + 1, y, edge);
            // With o = 0 the left run already holds the centre pixel.
            if (o > 0 || t > 1) run(cx + (o > 0 ? o : 1), cx + t - 1, y, edge);
          }
          if (o != 0) run(cx - o + 1, cx + o - 1, y, fill);
        }
        if (k == 0) break;
      }
      o = t;
    }
    return;
  }
  // A pie: each row keeps the pixels between the two rays; with an edge, the outermost pixels
  // of a row take the edge colour over the row's growth from the row outside it.
  long span = ((end - start) % 4096 + 4096) % 4096;
  Sector sector{Wide(rx) * Sin4096(start + 1024), Wide(ry) * Sin4096(start), Wide(rx) * Sin4096(end + 1024),
                Wide(ry) * Sin4096(end), span < 2048 || (span == 2048 && end < start)};
  for (long k = 0; k <= ry; ++k) {
    long growth = w[k] - w[k + 1] > 1 ? w[k] - w[k + 1] : 1;
    for (long dy : {k, -k}) {
      if (rowVisible(cy + dy)) {
        long dx = -w[k];
        while (dx <= w[k]) {
          if (!sector.Contains(dx, dy)) {
            ++dx;
            continue;
          }
          // One run of the row inside the sector, split where the colour changes.
          long first = dx;
          while (dx <= w[k] && sector.Contains(dx, dy)) ++dx;
          long last = dx - 1;
          for (long a = first; a <= last;) {
            bool outer = withEdge && (a <= -w[k] + growth - 1 || a >= w[k] - growth + 1);
            long b = a;
            while (b + 1 <= last && (withEdge && (b + 1 <= -w[k] + growth - 1 || b + 1 >= w[k] - growth + 1)) == outer)
              ++b;
            run(cx + a, cx + b, cy + dy, outer ? edge : fill);
            a = b + 1;
          }
        }
      }
      if (k == 0) break;
    }
  }
  if (withEdge) {
    Line(cx, cy, 0, cx + Along(rx, Sin4096(start + 1024)), cy + Along(ry, Sin4096(start)), 0, edge, edge, nullptr);
    Line(cx, cy, 0, cx + Along(rx, Sin4096(end + 1024)), cy + Along(ry, Sin4096(end)), 0, edge, edge, nullptr);
  }
}
