// Shaded triangles with per-vertex colours and depths, optionally depth-tested.
#include <algorithm>
#include <initializer_list>

#include "ui/gfx/blend.h"
#include "ui/gfx/clip_each.h"

namespace {

// Two accepted coordinates differ by at most 2^41, which even times 65536 is 2^57 and fits a
// 64-bit long.
constexpr long kCoordLimit = 1L << 40;

struct Vertex {
  long x, y;
  unsigned colour;
  long z;
};

// A value, colour and depth at one end of a row.
struct RowEnd {
  long x;
  unsigned colour;
  long z;
};

// The point of the edge a -> b on row y (a.y <= y <= b.y).
RowEnd OnEdge(Vertex const& a, Vertex const& b, long y) {
  long height = b.y - a.y, k = y - a.y;
  // The reciprocal is in 1/65536 units, so a height of 5 gives 13107. A flat edge gets 0 instead
  // of a division by zero.
  long recip = height ? 65536 / height : 0;
  return {Interpolate(a.x, b.x, k, height, recip), ColorBlendAlpha(a.colour, b.colour, k, height, recip),
          Interpolate(a.z, b.z, k, height, recip)};
}

}  // namespace

void Cbitmap::Triangle(long x0, long y0, long x1, long y1, long x2, long y2, unsigned colour0, unsigned colour1,
                       unsigned colour2, unsigned char* depth, long z0, long z1, long z2) {
  // One drawable colour is enough to go on; the triangle is dropped only when all three lie beyond
  // kLastColor.
  if (colour0 > kLastColor && colour1 > kLastColor && colour2 > kLastColor) return;
  for (long v : {x0, y0, x1, y1, x2, y2})
    if (v > kCoordLimit || v < -kCoordLimit) return;
  // Depths are stored in single bytes, so they are limited to 0 to 255 before interpolation.
  auto clampZ = [](long z) { return z < 0 ? 0L : z > 255 ? 255L : z; };
  Vertex v[3] = {{x0, y0, colour0, clampZ(z0)}, {x1, y1, colour1, clampZ(z1)}, {x2, y2, colour2, clampZ(z2)}};
  // Ordering by row, then by x, gives OnEdge the a.y <= b.y it needs and makes top the leftmost
  // and bot the rightmost vertex when all share a row.
  std::stable_sort(v, v + 3, [](Vertex const& a, Vertex const& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  Vertex const &top = v[0], &mid = v[1], &bot = v[2];
  long left = std::min({x0, x1, x2}), right = std::max({x0, x1, x2});
  Pix d = FBDelta(nullptr);
  ClipEach(this, left, top.y, right, bot.y, [&](long px0, long py0, long px1, long py1, Cbitmap* root) {
    if (!root->pixels) return;
    for (long ry = py0; ry <= py1; ++ry) {
      // Clip pieces are in root coordinates while the vertices are in this bitmap's own, so d is
      // taken off here and added back for the pixel range.
      long y = ry - d.y;
      RowEnd a, b;
      if (top.y == bot.y) {  // all on one row: from the leftmost vertex to the rightmost
        a = {top.x, top.colour, top.z};
        b = {bot.x, bot.colour, bot.z};
      } else {
        // One end follows the long edge from top to bot; the other follows top to mid, then mid to
        // bot from row mid.y on.
        a = OnEdge(top, bot, y);
        b = y < mid.y ? OnEdge(top, mid, y) : OnEdge(mid, bot, y);
      }
      // The middle vertex may lie on either side of the long edge, so the ends are put in
      // left-to-right order.
      if (b.x < a.x) std::swap(a, b);
      long width = b.x - a.x, recip = width ? 65536 / width : 0;
      bool single = a.colour == b.colour, opaque = (a.colour >> 24) == 0 && (b.colour >> 24) == 0;
      FillBlend blend(a.colour);
      long from = std::max(a.x + d.x, px0), to = std::min(b.x + d.x, px1);
      for (long rx = from; rx <= to; ++rx) {
        long s = rx - d.x - a.x;
        long index = ry * root->width + rx;
        // The depth buffer is indexed like the root's pixels, so it needs an entry for each of
        // them. Smaller is nearer and a tie keeps the earlier pixel: 80 over 80 is skipped, 79 is
        // drawn.
        if (depth) {
          long z = Interpolate(a.z, b.z, s, width, recip);
          if (z >= depth[index]) continue;
          depth[index] = static_cast<unsigned char>(z);
        }
        unsigned& p = root->pixels[index];
        if (single) {
          if (a.colour <= kLastColor) FillPixel(p, a.colour, blend);
        } else if (opaque) {
          // With both ends opaque the blend can overwrite the pixel; otherwise DrawPixel has to
          // take account of what is there.
          p = ColorBlend(a.colour, b.colour, s, width, recip);
        } else {
          DrawPixel(p, ColorBlendAlpha(a.colour, b.colour, s, width, recip));
        }
      }
    }
  });
}
