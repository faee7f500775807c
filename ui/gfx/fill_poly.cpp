// Filled polygons: a scanline fill over the crossings of the edges with each row.
#include <cstdlib>

#include "ui/gfx/blend.h"
#include "ui/gfx/clip_each.h"
#include "ui/gfx/shapes.h"

namespace {

using Wide = __int128;

// Coordinates beyond this magnitude belong to no screen; such polygons are not drawn.
constexpr long kCoordLimit = 1L << 40;

struct Edge {
  long x0, y0, x1, y1;  // from point i to the next
  Wide inverseSlope;    // dx / dy in 32.32 fixed point (0 for a horizontal edge)
  bool flag;            // point i turns the outline back vertically
};

// The row spans of a polygon, one row at a time, in memory taken once per call.
struct PolyRows {
  Edge* edges;
  long count;
  long* keys;   // crossings of one row as 2 x + flag
  long* spans;  // inclusive spans of one row: pairs of columns

  // Fills spans with the row's spans, sorted and disjoint; returns their number.
  long Row(long y) const {
    long n = 0;
    for (long i = 0; i < count; ++i) {
      Edge const& e = edges[i];
      if (e.y0 == e.y1 || y < (e.y0 < e.y1 ? e.y0 : e.y1) || y > (e.y0 < e.y1 ? e.y1 : e.y0)) continue;
      // From whichever end is nearer in rows.
      bool fromStart = (y > e.y0 ? y - e.y0 : e.y0 - y) <= (y > e.y1 ? y - e.y1 : e.y1 - y);
      long ex = fromStart ? e.x0 : e.x1, ey = fromStart ? e.y0 : e.y1;
      long x = ex + static_cast<long>(Wide(y - ey) * e.inverseSlope / (Wide(1) << 32));
      keys[n++] = 2 * x + (y == e.y0 && e.flag ? 1 : 0);
    }
    std::qsort(keys, n, sizeof(long), compare4);
    long s = 0;
    // Merge crossings of equal x, their flags XORed.
    long m = 0;
    for (long i = 0; i < n;) {
      long x = keys[i] >> 1, flag = 0;
      for (; i < n && keys[i] >> 1 == x; ++i) flag ^= keys[i] & 1;
      keys[m++] = 2 * x + flag;
    }
    for (long i = 0; i < m;) {
      long x = keys[i] >> 1;
      if ((keys[i] & 1) || i == m - 1) {  // a turning point, or the last crossing: one pixel
        AddSpan(x, x, &s);
        ++i;
        continue;
      }
      // A span to the next crossing, carried over crossings that turn back.
      long j = i + 1;
      while (j < m - 1 && (keys[j] & 1)) ++j;
      AddSpan(x, keys[j] >> 1, &s);
      i = j + 1;
    }
    // Horizontal edges are part of the outline: their pixels belong to the row as well.
    for (long i = 0; i < count; ++i)
      if (edges[i].y0 == edges[i].y1 && edges[i].y0 == y)
        AddSpan(edges[i].x0 < edges[i].x1 ? edges[i].x0 : edges[i].x1,
                edges[i].x0 < edges[i].x1 ? edges[i].x1 : edges[i].x0, &s);
    return Normalise(s);
  }

  void AddSpan(long a, long b, long* s) const {
    spans[2 * *s] = a;
    spans[2 * *s + 1] = b;
    ++*s;
  }

  // Sorts the spans and joins overlapping or touching ones, so that no pixel is painted twice.
  long Normalise(long s) const {
    std::qsort(spans, s, 2 * sizeof(long), compare4);
    long out = 0;
    for (long i = 0; i < s; ++i) {
      if (out > 0 && spans[2 * i] <= spans[2 * out - 1] + 1) {
        if (spans[2 * i + 1] > spans[2 * out - 1]) spans[2 * out - 1] = spans[2 * i + 1];
        continue;
      }
      spans[2 * out] = spans[2 * i];
      spans[2 * out + 1] = spans[2 * i + 1];
      ++out;
    }
    return out;
  }
};

}  // namespace

void Cbitmap::FillPoly(long* points, long count, unsigned colour) {
  if (!points || count <= 0 || colour > kLastColor) return;
  for (long i = 0; i < 2 * count; ++i)
    if (points[i] > kCoordLimit || points[i] < -kCoordLimit) return;
  auto same = [points](long i, long j) {
    return points[2 * i] == points[2 * j] && points[2 * i + 1] == points[2 * j + 1];
  };
  while (count > 1 && same(count - 1, 0)) --count;
  // Indices of the points left after collapsing runs of equal points.
  long* kept = static_cast<long*>(std::malloc(count * sizeof(long)));
  if (!kept) return;
  long n = 0;
  for (long i = 0; i < count; ++i)
    if (n == 0 || !same(kept[n - 1], i)) kept[n++] = i;
  long px = points[2 * kept[0]], py = points[2 * kept[0] + 1];
  if (n == 1 || n == 2) {
    long qx = points[2 * kept[n - 1]], qy = points[2 * kept[n - 1] + 1];
    std::free(kept);
    if (n == 1)
      SetPixel(px, py, colour);
    else
      Line(px, py, 0, qx, qy, 0, colour, colour, nullptr);
    return;
  }
  auto* edges = static_cast<Edge*>(std::malloc(n * sizeof(Edge)));
  auto* keys = static_cast<long*>(std::malloc(n * sizeof(long)));
  auto* spans = static_cast<long*>(std::malloc((n + n) * 2 * sizeof(long)));
  if (!edges || !keys || !spans) {
    std::free(kept), std::free(edges), std::free(keys), std::free(spans);
    return;
  }
  long left = px, right = px, top = py, bottom = py;
  auto direction = [](long d) { return d > 0 ? 1 : d < 0 ? -1 : 0; };
  // The reference direction starts as the closing edge's and follows the outline; a horizontal
  // edge turns it round. A point whose edge runs against it is where the outline turns back.
  long reference = direction(py - points[2 * kept[n - 1] + 1]);
  for (long i = 0; i < n; ++i) {
    long a = kept[i], b = kept[(i + 1) % n];
    Edge& e = edges[i];
    e = {points[2 * a], points[2 * a + 1], points[2 * b], points[2 * b + 1], 0, false};
    long dir = direction(e.y1 - e.y0);
    if (dir == 0) {
      reference = -reference;
    } else {
      e.inverseSlope = (Wide(e.x1 - e.x0) << 32) / (e.y1 - e.y0);
      e.flag = dir == -reference;
      reference = dir;
    }
    left = e.x0 < left ? e.x0 : left, right = e.x0 > right ? e.x0 : right;
    top = e.y0 < top ? e.y0 : top, bottom = e.y0 > bottom ? e.y0 : bottom;
  }
  PolyRows rows{edges, n, keys, spans};
  FillBlend blend(colour);
  Pix d = FBDelta(nullptr);
  ClipEach(this, left, top, right, bottom, [&](long x0, long y0, long x1, long y1, Cbitmap* root) {
    if (!root->pixels) return;
    for (long ry = y0; ry <= y1; ++ry) {
      long s = rows.Row(ry - d.y);
      unsigned* row = root->pixels + ry * root->width;
      for (long i = 0; i < s; ++i) {
        long a = spans[2 * i] + d.x, b = spans[2 * i + 1] + d.x;
        for (long x = a < x0 ? x0 : a; x <= b && x <= x1; ++x) FillPixel(row[x], colour, blend);
      }
    }
  });
  std::free(kept), std::free(edges), std::free(keys), std::free(spans);
}
