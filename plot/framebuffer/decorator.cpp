/*
 * Draws a chart's underlay through virtual primitives and supplies the ones that write to a
 * bitmap. DrawUnderlay clears, builds one set of tick bits per axis, then paints grid lines, dots,
 * ticks and axes in that order, so later items cover earlier ones. The tick bits depend on the
 * axis mapping and spacing alone, and their Dense and Solid flags decide what is left out or
 * merged. On the bitmap, lines and rectangles all end in Rect.
 */
#include "plot/framebuffer/decorator.h"

#include "decimal/zq.h"
#include "ui/gfx/bitmap.h"
#include "ui/gfx/color.h"
#include "ui/gfx/theme.h"

using namespace zq;

namespace {

constexpr long kTickHalf = 2;
// Marks closer than one pixel, and closer than four, in quantised units.
constexpr long kOnePixel = 128;
constexpr long kFourPixels = 512;

}  // namespace

CMarks::CMarks(bool wanted, bool ticksWanted, long count, const ToQuant &axis, const zqreal &spacing, bool vertical)
    : count(count), bits(size_t(count + 31) / 32, 0) {
  zqreal apart;
  const zqreal product = Mul(axis.scale, spacing);
  fiabs2(&product, &apart);
  // A zero or NaN spacing also leaves here, before the division by spacing. The flags keep their
  // initial Solid and Dense.
  if (zqIsNaN(&apart) || LT(apart, FromLong(kOnePixel))) return;
  const bool dense = LT(apart, FromLong(kFourPixels));
  flags = dense ? Dense : 0;
  // Dense marks serve only the short ticks, because DrawUnderlay drops grid lines and dots then.
  // At 256 units, two pixels apart, bits are set only if ticks are wanted.
  if (!(dense ? ticksWanted : wanted)) return;
  zqreal a;
  const zqreal first = Div(axis.VisibleRange().lower, spacing);
  fifloor(&first, &a);
  // The multiple of spacing at or below the lower end: for -5 and spacing 2, floor(-2.5) is -3, so
  // a is -6.
  a = Round12(Mul(a, spacing));
  long visits = 0;
  // Down from a, then up from a + spacing; on a vertical axis lower values lie on higher rows.
  for (zqreal v = a; visits <= count + 5 && Mark(axis, v, vertical); v = Round12(Sub(v, spacing))) ++visits;
  for (zqreal v = Round12(Add(a, spacing)); visits <= count + 5 && Mark(axis, v, !vertical);
       v = Round12(Add(v, spacing)))
    ++visits;
  // Marks at least a pixel apart cannot need this many visits, so v has stopped advancing, as when
  // rounding swallows the spacing. The cap, shared by both walks, ends the loop and the ticks
  // become a solid band.
  if (visits > count + 5) flags = Solid | Dense;
}

bool CMarks::Mark(const ToQuant &axis, const zqreal &v, bool towardHigherPixels) {
  const long p = axis.MapToPix(axis.Quant(v));
  if (towardHigherPixels ? p > count - 1 : p < 0) return false;
  // A pixel before the near end sets no bit but still returns true, so a walk can enter the chart
  // from outside.
  if (p >= 0 && p < count) bits[size_t(p) / 32] |= 1u << (p % 32);
  return true;
}

long ABCPlotDecorator::XAxisRow() const { return mapper.vert.MapToPix(Round12(mapper.vert.shift)); }

long ABCPlotDecorator::YAxisColumn() const { return mapper.horiz.MapToPix(Round12(mapper.horiz.shift)); }

void ABCPlotDecorator::DrawUnderlay(const TPix_ZQ_Real &spacing) {
  Clear();
  const long w = EntireWidth(), h = EntireHeight();
  const CMarks xm(flags & (GridDots | LongXTicks | XTicks), flags & XTicks, w, mapper.horiz, spacing.x, false);
  const CMarks ym(flags & (GridDots | LongYTicks | YTicks), flags & YTicks, h, mapper.vert, spacing.y, true);
  const bool xDense = xm.flags & CMarks::Dense, yDense = ym.flags & CMarks::Dense;
  if ((flags & LongXTicks) && !xDense)
    for (long x = 0; x < w; ++x)
      if (xm.Marked(x)) VLine(x, {0, h - 1}, PaintForCreases(flags & XCreaseBold));
  if ((flags & LongYTicks) && !yDense)
    for (long y = 0; y < h; ++y)
      if (ym.Marked(y)) HLine({0, w - 1}, y, PaintForCreases(flags & YCreaseBold));
  if ((flags & GridDots) && !xDense && !yDense)
    for (long x = 0; x < w; ++x)
      if (xm.Marked(x))
        for (long y = 0; y < h; ++y)
          if (ym.Marked(y)) Dot(x, y, PaintForDots());
  const long y0 = XAxisRow(), x0 = YAxisColumn();
  if (flags & XTicks) {
    if (xm.flags & CMarks::Solid)
      Rect({0, w - 1}, {y0 - kTickHalf, y0 + kTickHalf}, PaintForAxes());
    else
      for (long x = 0; x < w; ++x)
        if (xm.Marked(x)) VLine(x, {y0 - kTickHalf, y0 + kTickHalf}, PaintForAxes());
  }
  if (flags & YTicks) {
    if (ym.flags & CMarks::Solid)
      Rect({x0 - kTickHalf, x0 + kTickHalf}, {0, h - 1}, PaintForAxes());
    else
      for (long y = 0; y < h; ++y)
        if (ym.Marked(y)) HLine({x0 - kTickHalf, x0 + kTickHalf}, y, PaintForAxes());
  }
  if (flags & XAxis) HLine({0, w - 1}, y0, PaintForAxes());
  if (flags & YAxis) VLine(x0, {0, h - 1}, PaintForAxes());
}

long CFramebufferPlotDecorator::EntireWidth() const { return target.width; }

long CFramebufferPlotDecorator::EntireHeight() const { return target.height; }

unsigned CFramebufferPlotDecorator::PaintForAxes() const { return GetColorFG() & 0x00FFFFFF; }

unsigned CFramebufferPlotDecorator::PaintForCreases(bool) const { return GetColorGridLines() & 0x00FFFFFF; }

unsigned CFramebufferPlotDecorator::PaintForDots() const { return GetColorGridPoints() & 0x00FFFFFF; }

void CFramebufferPlotDecorator::Clear() {
  if (flags & ClearNothing) return;
  target.SetPixels(0, 0, target.width, target.height, (flags & ClearTransparent) ? kTransparent : GetColorBG());
}

void CFramebufferPlotDecorator::Rect(TRange<long> x, TRange<long> y, unsigned colour) {
  // Ranges include both ends, so {3, 5} is 3 pixels wide; an empty chart's {0, -1} draws nothing.
  if (x.upper < x.lower || y.upper < y.lower) return;
  target.SetPixels(x.lower, y.lower, x.upper - x.lower + 1, y.upper - y.lower + 1, colour);
}

void CFramebufferPlotDecorator::HLine(TRange<long> x, long y, unsigned colour) { Rect(x, {y, y}, colour); }

void CFramebufferPlotDecorator::VLine(long x, TRange<long> y, unsigned colour) { Rect({x, x}, y, colour); }

void CFramebufferPlotDecorator::Dot(long x, long y, unsigned colour) { target.SetPixel(x, y, colour); }
