/*
 * Turns an evaluator's points into quantised samples and draws them into the target as pixels,
 * squares and lines. The plot loops pass each evaluated point through Sample, mark it with
 * PlotPixel and join neighbours with PlotLine. Drawing calls skip invalid samples but still end in
 * Refresh, so the screen keeps up even where a curve is undefined. The loops share one abort
 * latch, tested on entry and polled as they go. Adaptive plots fill a coarse row of samples first,
 * then split the segments between them by length.
 */
#include "kit/plot/framebuffer/plotter.h"

#include <algorithm>
#include <climits>

#include "kit/core/app_clock.h"
#include "decimal/zq.h"
#include "runtime/calc_services.h"
#include "ui/gfx/bitmap.h"
#include "ui/gfx/color.h"

using namespace zq;

namespace {

// 2048 is 16 * 128, the same 16 pixels that PlotPixel takes off after dividing by 128.
constexpr long kQuantOrigin = 2048;  // quantised coordinate of pixel 0's first cell
constexpr long kFractionBits = 7;
constexpr long kSkipTransparent = 1;

}  // namespace

ABCPlotter::ABCPlotter(const Mapper &mapper, Cbitmap &target, Cbitmap *visible)
    : mapper(mapper), target(target), visible(visible), lastRefresh(AppClock.now()) {}

CQuantSample ABCPlotter::Sample(const TPix_ZQ_Real &p) const {
  return {mapper.horiz.MapToQuant(p.x), mapper.vert.MapToQuant(p.y)};
}

void ABCPlotter::Refresh() {
  const uint32_t now = AppClock.now();
  // Unsigned subtraction stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 gives 32.
  if (now - lastRefresh < kRefreshMs) return;
  if (visible)
    visible->Blit(0, 0, target.width, target.height, &target, 0, 0, target.width, target.height, kTransparent,
                  kSkipTransparent, 0);
  // The host shows the frames the desktop presents, and a render presents only at its end: a long
  // plot shows what it has drawn so far.
  if (CalcEvalState.presentScreen) CalcEvalState.presentScreen();
  lastRefresh = now;
}

void ABCPlotter::PlotPixel(CQuantSample s) {
  if (s.Valid()) target.SetPixel(long(s.x / 128) - 16, long(s.y / 128) - 16, colour);
  Refresh();
}

void ABCPlotter::PlotLine(CQuantSample a, CQuantSample b) {
  if (a.Valid() && b.Valid())
    target.PlotLine(kFractionBits, long(a.x) - kQuantOrigin, long(a.y) - kQuantOrigin, long(b.x) - kQuantOrigin,
                    long(b.y) - kQuantOrigin, colour);
  Refresh();
}

void ABCPlotter::PlotSquare(CQuantSample s) {
  if (s.Valid()) target.SetPixels(long(s.x / 128) - 17, long(s.y / 128) - 17, 3, 3, colour);
  Refresh();
}

void ABCPlotter::PlotStippleLine(CQuantSample a, CQuantSample b, const unsigned *pattern) {
  if (a.Valid() && b.Valid())
    target.StippleLine(long(a.x / 128) - 16, long(a.y / 128) - 16, long(b.x / 128) - 16, long(b.y / 128) - 16, pattern,
                       0, 0);
  Refresh();
}

void ABCPlotter::FixedStepPlot(const TRange<zqreal> &range, ABCEvaluator &evaluator, const zqreal &step, bool connect) {
  if (!LT(ZQ_0, step) || Aborted()) return;
  zqreal v = range.lower;
  // Only the evaluated value is rounded; v keeps the plain sum, so this rounding does not build up
  // over many steps.
  CQuantSample previous = Sample(evaluator.Evaluate(Round12(v)));
  PlotPixel(previous);
  for (;;) {
    // The upper end is sampled only if a step lands on it: 0 to 1 by 0.3 samples 0, 0.3, 0.6 and
    // 0.9, then 1.2 ends the loop.
    const zqreal next = Add(v, step);
    // A step below the variable's precision would never reach the end.
    if (!LT(v, next) || LT(range.upper, next)) return;
    v = next;
    const CQuantSample s = Sample(evaluator.Evaluate(Round12(v)));
    PlotPixel(s);
    if (connect && previous.Valid() && s.Valid()) PlotLine(previous, s);
    previous = s;
    if (abort.Check()) return;
  }
}

void ABCPlotter::FixedStepPlotColumns(CRange<long> columns, ABCEvaluator &evaluator, const zqreal &step, bool connect) {
  if (Aborted() || columns.upper < columns.lower) return;
  zqreal x = mapper.horiz.MapFromPix(columns.lower, columns.lower).lower;
  // qx moves on one pixel per step whatever step is, and only the evaluator's y is used, so curve
  // and axis agree only if step is one column's width.
  long qx = 128 * columns.lower + ToQuant::pixel0_centre;
  const long lastQx = 128 * columns.upper + ToQuant::pixel0_centre;
  CQuantSample previous{uint32_t(qx), mapper.vert.MapToQuant(evaluator.Evaluate(Round12(x)).y)};
  PlotPixel(previous);
  while (qx + 128 <= lastQx) {
    qx += 128;
    x = Add(x, step);
    const CQuantSample s{uint32_t(qx), mapper.vert.MapToQuant(evaluator.Evaluate(Round12(x)).y)};
    PlotPixel(s);
    if (connect && previous.Valid() && s.Valid()) PlotLine(previous, s);
    previous = s;
    if (abort.Check()) return;
  }
}

// One adaptive plot: the samples at the first positions, then the subdivision of the segments
// between them. Positions count 1/16384 of a first interval.
class CAdaptiveExecution {
 public:
  static constexpr uint64_t kNothing = ~0ull;
  // Larger than kLong, so it fails the length tests and forces a midpoint.
  static constexpr uint64_t kLookCloser = ~0ull - 1;
  // Lengths are in 1/128 pixel: 8 * 128 = 1024, and 1024 squared is 0x100000.
  static constexpr uint64_t kShort = 0x100000;  // 8 pixels, squared
  static constexpr uint64_t kLong = 0x4000000;  // 64 pixels, squared
  static constexpr uint64_t kTiny = 0x10000;    // 2 pixels, squared
  static constexpr uint32_t kUnit = 16384;

  CAdaptiveExecution(ABCPlotter &plotter, const TRange<zqreal> &range, ABCEvaluator &evaluator)
      : plotter(plotter), range(range), evaluator(evaluator), rancor(evaluator.IsRancor()) {}

  void Run(uint64_t n, int depth) {
    if (n > 1) {
      // Trades first samples for depth, which bounds the memory at about the same finest spacing:
      // 10000 at depth 4 becomes 2500 at depth 6.
      while (n > 4096) {
        n /= 2;
        ++depth;
      }
    } else {
      n = 2;
    }
    scale = Div(Sub(range.upper, range.lower), FromLong(long((n - 1) * kUnit)));
    // Drops last intervals that already start past the end. For a range running down, such as 5 to
    // 1, c falls to 0 and only the lower bound is plotted.
    uint32_t c = uint32_t(n - 1);
    while (c > 0 && LT(range.upper, VariableAt(uint64_t(kUnit) * c - 1))) --c;
    // Depth 4 gives 16384 >> 4 = 1024; the cap of 14 keeps the span at least 1 however far depth
    // was raised.
    minSpan = kUnit >> std::min(depth, 14);
    samples.assign(c + 1, CQuantSample{QuantUndefined, QuantUndefined});
    samples[0] = Evaluate(range.lower);
    if (c == 0) return;
    samples[c] = Evaluate(range.upper);
    if (FillEvenSamples(c) && FillOddSamples(c))
      for (uint32_t i = 1; i <= c && !plotter.Aborted(); ++i)
        DrawSegment(uint64_t(kUnit) * (i - 1), samples[i - 1], samples[i], kUnit, Code(samples[i - 1], samples[i]));
  }

 private:
  static bool AxisAlike(uint32_t a, uint32_t b) { return a == b || (a >= QuantFirstValid && b >= QuantFirstValid); }

  // Squared length between two valid samples. Otherwise, two samples off the same side give
  // kNothing, while above against below, or valid against invalid, gives kLookCloser because the
  // curve may cross the axis range in between.
  static uint64_t Code(CQuantSample p, CQuantSample q) {
    if (p.Valid() && q.Valid()) {
      const int64_t dx = int64_t(q.x) - int64_t(p.x), dy = int64_t(q.y) - int64_t(p.y);
      return uint64_t(dx * dx + dy * dy);
    }
    return AxisAlike(p.x, q.x) && AxisAlike(p.y, q.y) ? kNothing : kLookCloser;
  }

  zqreal VariableAt(uint64_t position) const { return Round12(Add(range.lower, Mul(scale, FromLong(long(position))))); }

  CQuantSample Evaluate(const zqreal &v) {
    const CQuantSample s = plotter.Sample(evaluator.Evaluate(v));
    plotter.PlotPixel(s);
    return s;
  }

  // Every even index, coarsest first; false when ON stopped the plot.
  bool FillEvenSamples(uint32_t c) {
    // For c = 16 the order is 8, then 4 and 12, then 2, 6, 10 and 14, so the whole curve shows
    // early.
    uint64_t h = 1;
    while (h < c) h *= 2;
    for (; h > 2; h /= 2)
      for (uint64_t i = h / 2; i < c; i += h) {
        samples[i] = Evaluate(VariableAt(i * kUnit));
        if (plotter.abort.Check()) return false;
      }
    return true;
  }

  // Every odd index; one between an undefined sample and a like neighbour copies its left one.
  bool FillOddSamples(uint32_t c) {
    for (uint32_t i = 1; i < c; i += 2) {
      const CQuantSample l = samples[i - 1], r = samples[i + 1];
      if (!l.Valid() && AxisAlike(l.x, r.x) && AxisAlike(l.y, r.y))
        samples[i] = l;
      else
        samples[i] = Evaluate(VariableAt(uint64_t(i) * kUnit));
      if (plotter.abort.Check()) return false;
    }
    return true;
  }

  // Moves an off-axis coordinate to the axis's edge so that a line can be drawn towards it; other
  // codes pass through unchanged.
  CQuantSample Clamped(CQuantSample s) const {
    auto clamp = [](uint32_t code, uint64_t limit) {
      return code == QuantAbove ? uint32_t(limit) : code == QuantBelow ? QuantFirstValid : code;
    };
    return {clamp(s.x, plotter.mapper.horiz.limit), clamp(s.y, plotter.mapper.vert.limit)};
  }

  // Draws the segment of width w from position s, where d is Code(p, q). A short one becomes a
  // line; any other is halved at its midpoint until the halves reach minSpan, which at depth 4
  // means four levels of midpoints.
  void DrawSegment(uint64_t s, CQuantSample p, CQuantSample q, uint32_t w, uint64_t d) {
    if (d == kNothing || plotter.Aborted()) return;
    if (d <= kShort) {
      plotter.PlotLine(p, q);
      return;
    }
    CQuantSample m = Evaluate(VariableAt(s + w / 2));
    if (plotter.abort.Check()) return;
    const uint64_t b = Code(p, m), e = Code(m, q);
    if (w / 2 > minSpan) {
      DrawSegment(s, p, m, w / 2, b);
      DrawSegment(s + w / 2, m, q, w / 2, e);
      return;
    }
    m = Clamped(m);
    if (rancor) {
      plotter.PlotLine(Clamped(p), m);
      plotter.PlotLine(m, Clamped(q));
      return;
    }
    // At the finest level a half of 8 to 64 pixels is joined only if the other half moves more
    // than 2 pixels, as on a steep curve. With halves of 40 and 1 pixels the first is taken for a
    // jump and left open. b and e were measured before m was clamped.
    if (b <= kShort || (b <= kLong && e > kTiny)) plotter.PlotLine(p, m);
    if (e <= kShort || (e <= kLong && b > kTiny)) plotter.PlotLine(m, q);
  }

  ABCPlotter &plotter;
  const TRange<zqreal> &range;
  ABCEvaluator &evaluator;
  const bool rancor;
  zqreal scale;
  uint32_t minSpan = kUnit;
  std::vector<CQuantSample> samples;
};

void ABCPlotter::AdaptivePlot(const TRange<zqreal> &range, ABCEvaluator &evaluator, uint64_t samples, int depth) {
  if (Aborted()) return;
  CAdaptiveExecution(*this, range, evaluator).Run(samples, depth);
}

uint64_t AdaptiveSampleCount(const TRange<zqreal> &range, const zqreal &step, uint64_t multiplier) {
  if (!LT(ZQ_0, step)) return 2;
  const zqreal quotient = Div(Sub(range.upper, range.lower), step);
  if (!zqIsFinite(&quotient) || zqIsNeg(&quotient)) return 2;
  const long n = RoundToLong(quotient);
  if (n < 0 || n == LONG_MAX) return 2;
  // Five steps double to 10 and then 20, so multiplier 1 gives 21 samples.
  uint64_t g = n < 2 ? 1 : uint64_t(n);
  while (g < 16) g *= 2;
  uint64_t count;
  // The largest value stands for an overflow, since adding one would wrap to 0; Run halves it down
  // to 4095.
  if (__builtin_mul_overflow(g, multiplier, &count) || count == ~0ull) return ~0ull;
  return count + 1;
}
