// A simple coordinate system over a whole bitmap: grid lines, grid points, axes with ticks and
// the range labels.
#include <climits>
#include <cmath>

#include "ui/gfx/axes_labels.h"
#include "ui/gfx/clip_each.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"

namespace {

enum : unsigned { kClear = 0x02, kGridLines = 0x04, kGridPoints = 0x08, kAxes = 0x10, kLabels = 0x20 };

// Spacings up to this (22.10 fixed point, 3 pixels) draw no grid.
constexpr long kMinSpacing = 3071;
// Pieces further than this many grid lines from the origin draw no grid.
constexpr long kMaxLines = 1048576;

// Grid spacing in pixels, 22.10 fixed point, truncated toward zero; the grid is the same set of
// lines whichever way the scale points, so the spacing is taken positive. 0 for spacings that
// are not finite numbers or beyond any screen.
long Spacing(double step, double scale) {
  double v = std::fabs(step * scale * 1024.0);
  return v < 1e15 ? static_cast<long>(v) : 0;
}

// The grid lines of one axis: line k at (origin * 1024 + k * spacing) / 1024.
struct GridAxis {
  long origin, spacing;
  long At(long k) const { return static_cast<long>((__int128(origin) * 1024 + __int128(k) * spacing) / 1024); }
  // Calls f(position) for every line within [a, c], own coordinates.
  template <class F>
  void Each(long a, long c, F f) const {
    __int128 first = (__int128(a) - origin) * 1024 / spacing;
    if (first > kMaxLines || first < -kMaxLines) return;
    long k = static_cast<long>(first) - 1;
    while (At(k) < a) ++k;
    for (; At(k) <= c; ++k) f(At(k));
  }
};

}  // namespace

void Cbitmap::drax(double xLeft, double xScale, double yBase, double yScale, double xStep, double yStep, unsigned flags,
                   long yAxisColumn, long xAxisRow, long gridOriginX, long gridOriginY, long) {
  GridAxis const gx{gridOriginX, Spacing(xStep, xScale)}, gy{gridOriginY, Spacing(yStep, yScale)};
  bool const xGrid = gx.spacing > kMinSpacing, yGrid = gy.spacing > kMinSpacing;
  Pix const d = FBDelta(nullptr);
  // Vertical lines at the x grid within rows [r0, r1] and horizontal ones at the y grid within
  // columns [c0, c1], all in own coordinates, piece by piece.
  auto gridLines = [&](bool vertical, long r0, long r1, long c0, long c1, unsigned colour) {
    ClipEach(this, 0, 0, width - 1, height - 1, [&](long x0, long y0, long x1, long y1, Cbitmap* root) {
      long a = x0 - d.x, c = x1 - d.x, t = y0 - d.y, b = y1 - d.y;
      if (vertical) {
        long top = t > r0 ? t : r0, bottom = b < r1 ? b : r1;
        if (top <= bottom)
          gx.Each(a, c, [&](long px) { root->LowLevelVLine(px + d.x, top + d.y, bottom + d.y, colour); });
      } else {
        long from = a > c0 ? a : c0, to = c < c1 ? c : c1;
        if (from <= to) gy.Each(t, b, [&](long py) { root->LowLevelHLine(from + d.x, to + d.x, py + d.y, colour); });
      }
    });
  };
  if (flags & kClear) Rect(0, 0, width, height, GetColorBG(), GetColorBG());
  if (flags & kGridLines) {
    if (xGrid) gridLines(true, 0, height - 1, 0, width - 1, GetColorGridLines());
    if (yGrid) gridLines(false, 0, height - 1, 0, width - 1, GetColorGridLines());
  }
  if ((flags & kGridPoints) && xGrid && yGrid) {
    unsigned const colour = GetColorGridPoints(), a = colour >> 24;
    ClipEach(this, 0, 0, width - 1, height - 1, [&](long x0, long y0, long x1, long y1, Cbitmap* root) {
      if (!root->pixels) return;
      gy.Each(y0 - d.y, y1 - d.y, [&](long py) {
        gx.Each(x0 - d.x, x1 - d.x, [&](long px) {
          unsigned& p = root->pixels[(py + d.y) * root->width + px + d.x];
          p = a == 0 ? colour : ColorBlend(p, colour, a);
        });
      });
    });
  }
  if (flags & kAxes) {
    unsigned const fg = GetColorFG();
    if (xGrid) gridLines(true, xAxisRow - 2, xAxisRow + 2, 0, width - 1, fg);
    if (yGrid) gridLines(false, 0, height - 1, yAxisColumn - 2, yAxisColumn + 2, fg);
    Line(yAxisColumn, 0, 0, yAxisColumn, height - 1, 0, fg, fg, nullptr);
    Line(0, xAxisRow, 0, width - 1, xAxisRow, 0, fg, fg, nullptr);
  }
  if (flags & kLabels) {
    TAxesLabel labels[kAxesLabelCount];
    AxesLabels(width, height, FontGetHeight(3), xLeft, xScale, yBase, yScale, (flags & kAxes) != 0, yAxisColumn,
               xAxisRow, labels);
    for (TAxesLabel const& l : labels)
      TextOut(l.text, l.x, l.y, CTextOutFlags{l.maxWidth, l.maxChars, l.flags, GetColorFG(), GetColorBG()}, nullptr,
              nullptr);
  }
}
