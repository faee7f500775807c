// Lines between sub-pixel end points: the plotter's segments and the XOR plaid ornament.
#include <initializer_list>
#include <utility>

#include "ui/gfx/blend.h"
#include "ui/gfx/clip_each.h"
#include "ui/gfx/lines.h"

namespace {

using Wide = __int128;

// Fixed-point coordinates beyond this magnitude, or more fraction bits than this, are not drawn:
// every product of the walk then stays well inside 128 bits.
constexpr long kFixedLimit = 1L << 60;
constexpr long kMaxFractionBits = 30;

bool Drawable(long bits, long a, long b, long c, long d) {
  if (bits < 0 || bits > kMaxFractionBits) return false;
  for (long v : {a, b, c, d})
    if (v >= kFixedLimit || v <= -kFixedLimit) return false;
  return true;
}

// The part of b's inclusive rectangle that lies inside b and all its ancestors, in root
// coordinates: the single piece the rectangle would give with nothing covering it.
bool UncoveredBox(Cbitmap* b, long box[4]) {
  long x0 = box[0] < 0 ? 0 : box[0], y0 = box[1] < 0 ? 0 : box[1];
  long x1 = box[2] < b->width - 1 ? box[2] : b->width - 1;
  long y1 = box[3] < b->height - 1 ? box[3] : b->height - 1;
  for (Cbitmap* level = b; level->parent; level = level->parent) {
    Cbitmap* p = level->parent;
    x0 += level->x, x1 += level->x, y0 += level->y, y1 += level->y;
    if (x0 < 0) x0 = 0;
    if (y0 < 0) y0 = 0;
    if (x1 > p->width - 1) x1 = p->width - 1;
    if (y1 > p->height - 1) y1 = p->height - 1;
  }
  box[0] = x0, box[1] = y0, box[2] = x1, box[3] = y1;
  return x0 <= x1 && y0 <= y1;
}

// Walks the 4-connected chain of pixels that the segment (root fixed point, X1 <= X2) passes
// through and calls plot(column, row) for each, in order, each pixel once.
template <class F>
void PlotWalk(long bits, long X1, long Y1, long X2, long Y2, F plot) {
  Wide F1 = Wide(1) << bits;
  Wide dX = Wide(X2) - X1, dY = Wide(Y2) - Y1;
  // Twice the side function at half a unit above and left of the grid point; positive below.
  auto h = [&](Wide gx, Wide gy) { return dX * (2 * (gy - Y1) - 1) - dY * (2 * (gx - X1) - 1); };
  long m = X1 >> bits, t = Y1 >> bits, em = X2 >> bits, et = Y2 >> bits;
  bool down = dY >= 0;
  if ((dY < 0 ? -dY : dY) < dX) {
    for (; m < em; ++m) {
      plot(m, t);
      if (down ? h((m + 1) * F1, (t + 1) * F1) <= 0 : h((m + 1) * F1, t * F1) > 0) {
        t += down ? 1 : -1;
        plot(m, t);
      }
    }
  } else {
    for (; t != et; t += down ? 1 : -1) {
      plot(m, t);
      if (down ? h((m + 1) * F1, (t + 1) * F1) > 0 : h((m + 1) * F1, t * F1) < 0) {
        ++m;
        plot(m, t);
      }
    }
  }
  if (m != em || t != et) plot(m, t);
  plot(em, et);
}

// Orders the ends, clips the segment to the uncovered part of its pixel box and runs
// paint(root, column, row) on every pixel of the walk that lies in a visible piece.
template <class F>
void DrawPlotLine(Cbitmap* b, long bits, long x1, long y1, long x2, long y2, F paint) {
  if (!Drawable(bits, x1, y1, x2, y2)) return;
  if (x2 < x1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  long F1 = 1L << bits;
  long box[4] = {x1 / F1, (y1 < y2 ? y1 : y2) / F1, x2 / F1, (y1 < y2 ? y2 : y1) / F1};
  long clipBox[4] = {box[0], box[1], box[2], box[3]};
  if (!UncoveredBox(b, box)) return;
  // Every piece walks the same segment, cut once to the uncovered box, so that covering
  // windows change nothing about the pixels drawn around them.
  Pix d = b->FBDelta(nullptr);
  long X1 = x1 + (d.x << bits), Y1 = y1 + (d.y << bits);
  long X2 = x2 + (d.x << bits), Y2 = y2 + (d.y << bits);
  if (!ClipLineToRect(box[0] * F1, box[1] * F1, box[2] * F1 + F1 - 1, box[3] * F1 + F1 - 1, X1, Y1, X2, Y2)) return;
  ClipEach(b, clipBox[0], clipBox[1], clipBox[2], clipBox[3], [&](long a0, long b0, long a1, long b1, Cbitmap* root) {
    if (!root->pixels) return;
    PlotWalk(bits, X1, Y1, X2, Y2, [&](long px, long py) {
      if (px >= a0 && px <= a1 && py >= b0 && py <= b1) paint(root, px, py);
    });
  });
}

}  // namespace

bool ClipLineToRect(long left, long top, long right, long bottom, long& x1, long& y1, long& x2, long& y2) {
  Wide dx = Wide(x2) - x1, dy = Wide(y2) - y1;
  if (dx == 0 && dy == 0) return x1 >= left && x1 <= right && y1 >= top && y1 <= bottom;
  auto moved = [](long base, Wide delta, Wide num, Wide den) { return static_cast<long>(base + delta * num / den); };
  if (x2 >= left && left > x1) {
    y1 = moved(y1, dy, Wide(left) - x1, dx);
    x1 = left;
  }
  if (x1 <= right && right < x2) {
    y2 = moved(y2, dy, Wide(right) - x2, dx);
    x2 = right;
  }
  if (y1 < top && top <= y2) {
    x1 = moved(x1, dx, Wide(top) - y1, dy);
    y1 = top;
  }
  if (y2 < top && top <= y1) {
    x2 = moved(x2, dx, Wide(top) - y2, dy);
    y2 = top;
  }
  if (y2 <= bottom && bottom < y1) {
    x1 = moved(x1, dx, Wide(bottom) - y1, dy);
    y1 = bottom;
  }
  // A horizontal segment below the rectangle has nothing to move toward.
  if (bottom < y2 && dy != 0) {
    x2 = moved(x2, dx, Wide(bottom) - y2, dy);
    y2 = bottom;
  }
  return x1 >= left && x2 <= right && y1 >= top && y1 <= bottom && y2 >= top && y2 <= bottom;
}

void Cbitmap::PlotLine(long bits, long x1, long y1, long x2, long y2, unsigned colour) {
  if (colour > kLastColor) return;
  DrawPlotLine(this, bits, x1, y1, x2, y2, [colour](Cbitmap* root, long px, long py) {
    unsigned& p = root->pixels[py * root->width + px];
    unsigned t = p >> 24;
    if ((colour >> 24) == 0 || t == 0xFF)
      p = colour;
    else if (t != 0)
      p = Rgb((Channel(colour, 16) * t + Channel(p, 16) * (255 - t)) >> 8,
              (Channel(colour, 8) * t + Channel(p, 8) * (255 - t)) >> 8,
              (Channel(colour, 0) * t + Channel(p, 0) * (255 - t)) >> 8);
  });
}

void Cbitmap::PlaidXorPlotLine(long bits, long x1, long y1, long x2, long y2, unsigned colour1, unsigned colour2,
                               long xPhase, long yPhase, unsigned plaid) {
  // Rotate each 12-bit pattern so that its bit 0 falls on the columns (rows) of the phase.
  auto rotate = [](unsigned pattern, long phase) {
    long r = (12 - phase % 12) % 12;
    unsigned out = 0;
    for (long j = 0; j < 12; ++j) out |= ((pattern >> ((j + r) % 12)) & 1u) << j;
    return out;
  };
  unsigned columns = rotate(plaid & 0xFFF, xPhase), rows = rotate((plaid >> 16) & 0xFFF, yPhase);
  DrawPlotLine(this, bits, x1, y1, x2, y2, [=](Cbitmap* root, long px, long py) {
    bool differ = ((columns >> (px % 12)) & 1) != ((rows >> (py % 12)) & 1);
    root->pixels[py * root->width + px] ^= differ ? colour2 : colour1;
  });
}
