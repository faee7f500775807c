/*
 * Paints what lies beneath a plot: background, grid lines, grid dots, ticks and axes, as chosen by
 * flags. DrawUnderlay drives it: it builds a CMarks bitmap of marked pixels for each axis and
 * passes these to the drawing methods. Those reduce to a few virtual primitives, which
 * CFramebufferPlotDecorator carries out as pixel writes on its target.
 */
#include "kit/plot/framebuffer/decorator.h"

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

// Marks the pixels of the multiples of spacing. Marks under one pixel apart, or a NaN distance,
// yield none; from one up to four pixels the axis is Dense, and bits are filled only if ticks are
// wanted.
CMarks::CMarks(bool wanted, bool ticksWanted, long count, const ToQuant &axis, const zqreal &spacing, bool vertical)
    : count(count), bits(size_t(count + 31) / 32, 0) {
  zqreal apart;
  const zqreal product = Mul(axis.scale, spacing);
  fiabs2(&product, &apart);
  if (zqIsNaN(&apart) || LT(apart, FromLong(kOnePixel))) return;
  const bool dense = LT(apart, FromLong(kFourPixels));
  flags = dense ? Dense : 0;
  if (!(dense ? ticksWanted : wanted)) return;
  zqreal a;
  const zqreal first = Div(axis.VisibleRange().lower, spacing);
  fifloor(&first, &a);
  // The multiple at or below the visible lower end: lower = -7 with spacing 2 gives floor(-3.5) *
  // 2 = -8.
  a = Round12(Mul(a, spacing));
  long visits = 0;
  // Down from a, then up from a + spacing; on a vertical axis lower values lie on higher rows.
  for (zqreal v = a; visits <= count + 5 && Mark(axis, v, vertical); v = Round12(Sub(v, spacing))) ++visits;
  for (zqreal v = Round12(Add(a, spacing)); visits <= count + 5 && Mark(axis, v, !vertical);
       v = Round12(Add(v, spacing)))
    ++visits;
  // Marks at least a pixel apart cannot need this many visits, so the steps are not advancing, as
  // when rounding swallows the spacing. The axis is then treated as solid.
  if (visits > count + 5) flags = Solid | Dense;
}

// Returns false only past the edge being approached, which ends the caller's walk. With count =
// 320 and p = -3, walking toward higher pixels continues without setting a bit; p = 320 stops it.
bool CMarks::Mark(const ToQuant &axis, const zqreal &v, bool towardHigherPixels) {
  const long p = axis.MapToPix(axis.Quant(v));
  if (towardHigherPixels ? p > count - 1 : p < 0) return false;
  if (p >= 0 && p < count) bits[size_t(p) / 32] |= 1u << (p % 32);
  return true;
}

long ABCPlotDecorator::XAxisRow() const { return mapper.vert.MapToPix(Round12(mapper.vert.shift)); }

long ABCPlotDecorator::YAxisColumn() const { return mapper.horiz.MapToPix(Round12(mapper.horiz.shift)); }

unsigned ABCPlotDecorator::BackgroundColor() { return GetColorBG(); }

bool ABCPlotDecorator::BackgroundIsLight() {
  const unsigned c = BackgroundColor();
  // Red, green and blue weights sum to 255, so the limit is about half of 255 * 255: grey 128
  // gives 32640 and is dark, grey 129 gives 32895 and is light.
  return 76 * long((c >> 16) & 0xFF) + 150 * long((c >> 8) & 0xFF) + 29 * long(c & 0xFF) > 0x7FFF;
}

void ABCPlotDecorator::VLines(const CMarks &marks, CRange<long> y, unsigned colour) {
  if (y.upper < y.lower) return;
  // Solid overrides the bitmap: one rectangle covers the whole axis.
  if (marks.flags & CMarks::Solid) {
    Rect({0, marks.count - 1}, y, colour);
    return;
  }
  for (long x = 0; x < marks.count; ++x)
    if (marks.Marked(x)) VLine(x, y, colour);
}

void ABCPlotDecorator::HLines(CRange<long> x, const CMarks &marks, unsigned colour) {
  if (x.upper < x.lower) return;
  if (marks.flags & CMarks::Solid) {
    Rect(x, {0, marks.count - 1}, colour);
    return;
  }
  for (long y = 0; y < marks.count; ++y)
    if (marks.Marked(y)) HLine(x, y, colour);
}

void ABCPlotDecorator::DrawXAxis() { HLine({0, EntireWidth() - 1}, XAxisRow(), PaintForAxes()); }

void ABCPlotDecorator::DrawYAxis() { VLine(YAxisColumn(), {0, EntireHeight() - 1}, PaintForAxes()); }

void ABCPlotDecorator::DrawXTicks(const CMarks &marks) {
  const long y0 = XAxisRow();
  VLines(marks, {y0 - kTickHalf, y0 + kTickHalf}, PaintForAxes());
}

void ABCPlotDecorator::DrawYTicks(const CMarks &marks) {
  const long x0 = YAxisColumn();
  HLines({x0 - kTickHalf, x0 + kTickHalf}, marks, PaintForAxes());
}

void ABCPlotDecorator::DrawLongXTicks(const CMarks &marks) {
  // CMarks sets Dense together with Solid, so a solid axis fills at most its tick band, never the
  // whole plot with grid lines.
  if (marks.flags & CMarks::Dense) return;
  VLines(marks, {0, EntireHeight() - 1}, PaintForCreases(flags & XCreaseBold));
}

void ABCPlotDecorator::DrawLongYTicks(const CMarks &marks) {
  if (marks.flags & CMarks::Dense) return;
  HLines({0, EntireWidth() - 1}, marks, PaintForCreases(flags & YCreaseBold));
}

void ABCPlotDecorator::DrawGridDots(const CMarks &xMarks, const CMarks &yMarks) {
  // One dense axis is enough to drop the dots altogether.
  if ((xMarks.flags & CMarks::Dense) || (yMarks.flags & CMarks::Dense)) return;
  for (long x = 0; x < xMarks.count; ++x)
    if (xMarks.Marked(x))
      for (long y = 0; y < yMarks.count; ++y)
        if (yMarks.Marked(y)) Dot(x, y, PaintForDots());
}

// Later layers overwrite earlier ones, so axes end up on top of ticks, dots and grid lines. The
// second CMarks argument is separate because ticks are the one feature still drawn on a dense
// axis.
void ABCPlotDecorator::DrawUnderlay(const Txy &spacing) {
  Clear();
  const CMarks xm(flags & (GridDots | LongXTicks | XTicks), flags & XTicks, EntireWidth(), mapper.horiz, spacing.x,
                  false);
  const CMarks ym(flags & (GridDots | LongYTicks | YTicks), flags & YTicks, EntireHeight(), mapper.vert, spacing.y,
                  true);
  if (flags & LongXTicks) DrawLongXTicks(xm);
  if (flags & LongYTicks) DrawLongYTicks(ym);
  if (flags & GridDots) DrawGridDots(xm, ym);
  if (flags & XTicks) DrawXTicks(xm);
  if (flags & YTicks) DrawYTicks(ym);
  if (flags & XAxis) DrawXAxis();
  if (flags & YAxis) DrawYAxis();
}

long CFramebufferPlotDecorator::EntireWidth() const { return target.width; }

long CFramebufferPlotDecorator::EntireHeight() const { return target.height; }

ABCPlotDecorator::TVisible CFramebufferPlotDecorator::Visible() const { return {0, 0, target.width, target.height}; }

unsigned CFramebufferPlotDecorator::PaintForAxes() const { return GetColorFG() & 0x00FFFFFF; }

// The bold request is ignored, so bold and plain creases look alike on this target.
unsigned CFramebufferPlotDecorator::PaintForCreases(bool) const { return GetColorGridLines() & 0x00FFFFFF; }

unsigned CFramebufferPlotDecorator::PaintForDots() const { return GetColorGridPoints() & 0x00FFFFFF; }

void CFramebufferPlotDecorator::Clear() {
  // Takes precedence over ClearTransparent and leaves the target's existing pixels beneath the new
  // drawing.
  if (flags & ClearNothing) return;
  target.SetPixels(0, 0, target.width, target.height, (flags & ClearTransparent) ? kTransparent : BackgroundColor());
}

// Both ranges include their upper end, hence the + 1: {3, 5} is three pixels wide. An empty range
// draws nothing, which also covers HLine and VLine.
void CFramebufferPlotDecorator::Rect(CRange<long> x, CRange<long> y, unsigned colour) {
  if (x.upper < x.lower || y.upper < y.lower) return;
  target.SetPixels(x.lower, y.lower, x.upper - x.lower + 1, y.upper - y.lower + 1, colour);
}

void CFramebufferPlotDecorator::HLine(CRange<long> x, long y, unsigned colour) { Rect(x, {y, y}, colour); }

void CFramebufferPlotDecorator::VLine(long x, CRange<long> y, unsigned colour) { Rect({x, x}, y, colour); }

void CFramebufferPlotDecorator::Dot(long x, long y, unsigned colour) { target.SetPixel(x, y, colour); }
