// Integer lines with end colours and depths, and stippled lines.
#include <initializer_list>
#include <utility>

#include "ui/gfx/blend.h"
#include "ui/gfx/clip_each.h"
#include "ui/gfx/line_walk.h"

namespace {

// Coordinates beyond this magnitude belong to no screen; such lines are not drawn, which keeps
// every product of the walk inside 64 bits.
constexpr long kCoordLimit = 1L << 40;

bool Drawable(long a, long b, long c, long d) {
  for (long v : {a, b, c, d})
    if (v > kCoordLimit || v < -kCoordLimit) return false;
  return true;
}

// Depths are stored as bytes, so the ends are brought into 0 to 255 before interpolation.
long ClampDepth(long z) { return z < 0 ? 0 : z > 255 ? 255 : z; }

// What one call of Line needs at every pixel.
struct LineRecord {
  // Already shifted by FBDelta, unlike the box handed to ClipEach, which stays in the bitmap's own
  // coordinates.
  long x1, y1, x2, y2;  // root coordinates, x1 <= x2
  long z1, z2;
  unsigned c1, c2;
  unsigned char* depth;
  // For a line longer than one pixel, n is its pixel count and scale the 16.16 reciprocal 65536 /
  // n, which spares a division at each pixel.
  long n, scale;
};

enum Mode { kOpaque, kTranslucent, kGradientOpaque, kGradientAlpha };

// Depth use and mode are template parameters, so the choice is made once per line and not inside
// the pixel loop.
template <bool WithDepth, Mode M>
void PaintLine(LineRecord const& r, LineWalk const& walk, FillBlend const& blend, long x0, long y0, long x1, long y1,
               Cbitmap* root) {
  if (!root->pixels) return;
  walk.Within(x0, y0, x1, y1, [&](long px, long py, long k) {
    // The depth buffer shares this index, so it must be laid out like the root bitmap and not like
    // the bitmap Line was called on.
    long index = py * root->width + px;
    if constexpr (WithDepth) {
      // With z1 = 0, z2 = 200, n = 10 and scale = 6553, pixel 5 gets 1000 * 6553 / 65536 = 99. As
      // n * scale does not exceed 65536, z stays within a byte.
      long z = ((r.n - k) * r.z1 + k * r.z2) * r.scale / 65536;
      // Smaller is nearer, and at equal depth the earlier pixel stays.
      if (z >= r.depth[index]) return;
      r.depth[index] = static_cast<unsigned char>(z);
    }
    unsigned& p = root->pixels[index];
    if constexpr (M == kOpaque) {
      p = r.c1;
    } else if constexpr (M == kTranslucent) {
      p = blend(p);
    } else if constexpr (M == kGradientOpaque) {
      p = ColorBlend(r.c1, r.c2, k, r.n, r.scale);
    } else {
      unsigned c = ColorBlendAlpha(r.c1, r.c2, k, r.n, r.scale);
      // The top byte is transparency: 0 replaces the pixel, 255 leaves it alone. With t = 64, an
      // old channel of 200 and a new one of 100 give (200 * 64 + 100 * 191) >> 8 = 124.
      unsigned t = c >> 24;
      if (t == 0)
        p = c;
      else if (t != 0xFF)
        p = Rgb((Channel(p, 16) * t + Channel(c, 16) * (255 - t)) >> 8,
                (Channel(p, 8) * t + Channel(c, 8) * (255 - t)) >> 8,
                (Channel(p, 0) * t + Channel(c, 0) * (255 - t)) >> 8);
    }
  });
}

template <bool WithDepth, Mode M>
void DrawLine(Cbitmap* b, LineRecord const& r, long bx0, long by0, long bx1, long by1) {
  // The walk is built from the unclipped ends and shared by all pieces, so clipping changes
  // neither the pixels chosen nor their place in the gradient.
  LineWalk walk(r.x1, r.y1, r.x2, r.y2);
  FillBlend blend(r.c1);
  ClipEach(b, bx0, by0, bx1, by1, [&](long x0, long y0, long x1, long y1, Cbitmap* root) {
    PaintLine<WithDepth, M>(r, walk, blend, x0, y0, x1, y1, root);
  });
}

template <bool WithDepth>
void DrawLineMode(Cbitmap* b, LineRecord const& r, long bx0, long by0, long bx1, long by1) {
  if (r.c1 == r.c2) {
    if ((r.c1 >> 24) == 0)
      DrawLine<WithDepth, kOpaque>(b, r, bx0, by0, bx1, by1);
    else
      DrawLine<WithDepth, kTranslucent>(b, r, bx0, by0, bx1, by1);
  } else if ((r.c1 >> 24) == 0 && (r.c2 >> 24) == 0) {
    DrawLine<WithDepth, kGradientOpaque>(b, r, bx0, by0, bx1, by1);
  } else {
    DrawLine<WithDepth, kGradientAlpha>(b, r, bx0, by0, bx1, by1);
  }
}

}  // namespace

void Cbitmap::Line(long x1, long y1, long z1, long x2, long y2, long z2, unsigned colour1, unsigned colour2,
                   unsigned char* depth) {
  if (colour1 > kLastColor && colour2 > kLastColor) return;
  if (!Drawable(x1, y1, x2, y2)) return;
  // LineWalk needs x1 <= x2. Depths and colours are swapped along with the ends they belong to, or
  // the gradients would run backwards.
  if (x2 < x1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
    std::swap(z1, z2);
    std::swap(colour1, colour2);
  }
  Pix d = FBDelta(nullptr);
  LineRecord r{x1 + d.x, y1 + d.y, x2 + d.x, y2 + d.y, ClampDepth(z1), ClampDepth(z2), colour1, colour2, depth, 0, 0};
  long dy = y2 - y1, ady = dy < 0 ? -dy : dy;
  // The same longer extent that LineWalk steps along, so k runs from 0 to n - 1 over the line.
  long major = x2 - x1 > ady ? x2 - x1 : ady;
  if (major == 0) {
    r.n = 2;
    r.scale = 0;
  } else {
    r.n = major + 1;
    r.scale = 65536 / r.n;
  }
  // Only x was put in order; a rising line still has y2 < y1, and the clip box needs its top
  // first.
  long top = y1 < y2 ? y1 : y2, bottom = y1 < y2 ? y2 : y1;
  if (depth)
    DrawLineMode<true>(this, r, x1, top, x2, bottom);
  else
    DrawLineMode<false>(this, r, x1, top, x2, bottom);
}

void Cbitmap::StippleLine(long x1, long y1, long x2, long y2, unsigned const* pattern, long, long) {
  if (!pattern || !Drawable(x1, y1, x2, y2)) return;
  if (x2 < x1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  Pix d = FBDelta(nullptr);
  LineWalk walk(x1 + d.x, y1 + d.y, x2 + d.x, y2 + d.y);
  long top = y1 < y2 ? y1 : y2, bottom = y1 < y2 ? y2 : y1;
  ClipEach(this, x1, top, x2, bottom, [&](long a0, long b0, long a1, long b1, Cbitmap* root) {
    if (!root->pixels) return;
    walk.Within(a0, b0, a1, b1, [&](long px, long py, long) {
      // The 2 by 2 pattern is tied to root coordinates, so neighbouring lines mesh: x = 5, y = 2
      // takes entry 1. Entries above kLastColor leave the pixel untouched, and the others are
      // stored without blending.
      unsigned c = pattern[((py & 1) << 1) | (px & 1)];
      if (c <= kLastColor) root->pixels[py * root->width + px] = c;
    });
  });
}
