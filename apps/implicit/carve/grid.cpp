/*
 * Turns pixel boundaries into data coordinates with interval arithmetic rounded outward, so that
 * rounding cannot push a boundary's true value out of its interval. InitLinear or InitFromQuant
 * has to fill an axis's edges first; Cell then joins two edges into the interval of a run of
 * pixels. The arithmetic helpers count on downward rounding being set around them, as both
 * initialisers do.
 */
#include "apps/implicit/carve/grid.h"

#include <algorithm>
#include <cfenv>

#include "kit/core/quant.h"

namespace {
// Products and sums of intervals, rounded outward (the mode is downward while they run).
TInterval Mul(const TInterval &a, const TInterval &b) {
  const double c[4][2] = {{a.lower, b.lower}, {a.lower, b.upper}, {a.upper, b.lower}, {a.upper, b.upper}};
  TInterval r{N_Infinity, N_NegInfinity};
  for (const auto &k : c) {
    // A zero factor gives 0 even against an infinite bound, where the plain product would be NaN.
    const bool zero = k[0] == 0 || k[1] == 0;
    r.lower = std::min(r.lower, zero ? 0.0 : k[0] * k[1]);
    // Negating before and after the product makes downward rounding round this bound up.
    r.upper = std::max(r.upper, zero ? 0.0 : -((-k[0]) * k[1]));
  }
  return r;
}
TInterval Add(const TInterval &a, const TInterval &b) { return {a.lower + b.lower, -((-a.upper) - b.upper)}; }
TInterval Sub(const TInterval &a, const TInterval &b) { return {a.lower - b.upper, -(b.lower - a.upper)}; }
TInterval Div(const TInterval &a, const TInterval &b) {
  // b excludes 0 in every use here.
  const double c[4][2] = {{a.lower, b.lower}, {a.lower, b.upper}, {a.upper, b.lower}, {a.upper, b.upper}};
  TInterval r{N_Infinity, N_NegInfinity};
  for (const auto &k : c) {
    r.lower = std::min(r.lower, k[0] / k[1]);
    r.upper = std::max(r.upper, -((-k[0]) / k[1]));
  }
  return r;
}
TInterval Point(double v) { return {v, v}; }
}  // namespace

void CGrid::COneDim::InitLinear(const TInterval &low, const TInterval &high, long count, bool reversed) {
  first = 0;
  edges.resize(size_t(count + 1));
  CRoundingMode down(FE_DOWNWARD);
  const TInterval width = Sub(high, low);
  for (long k = 0; k <= count; ++k) {
    // From 0 to 10 with a count of 4, boundary 1 is 2.5, or 7.5 when reversed.
    const TInterval step = Div(Mul(width, Point(double(k))), Point(double(count)));
    edges[size_t(k)] = reversed ? Sub(high, step) : Add(low, step);
  }
}

void CGrid::COneDim::InitFromQuant(const ToQuant &axis, long firstPixel, long lastPixel) {
  first = firstPixel;
  edges.resize(size_t(lastPixel - firstPixel + 1));
  TInterval scale, shift;
  scale.SetTo(axis.scale);
  shift.SetTo(axis.shift);
  CRoundingMode down(FE_DOWNWARD);
  // A scale that may be 0 cannot divide, so every boundary becomes the whole line.
  const bool degenerate = scale.lower <= 0 && scale.upper >= 0;
  // Pixel p starts at the quantised coordinate 128 (p - offset + 16); a value v lies at
  // scale v + shift.
  for (long p = firstPixel; p <= lastPixel; ++p) {
    const double q = double(ToQuant::quant_scale) * double(p - axis.offset + ToQuant::quant_pix_shift);
    edges[size_t(p - firstPixel)] =
        degenerate ? TInterval{N_NegInfinity, N_Infinity} : Div(Sub(Point(q), shift), scale);
  }
}

TInterval CGrid::COneDim::Cell(long p0, long p1) const {
  const long last = long(edges.size()) - 1;
  const TInterval &a = edges[size_t(std::clamp(p0 - first, 0L, last))];
  const TInterval &b = edges[size_t(std::clamp(p1 - first, 0L, last))];
  // On a reversed axis the first edge is the larger: 10 down to 0 over 4 pixels gives 5 to 7.5 for
  // pixels [1, 2).
  return {std::min(a.lower, b.lower), std::max(a.upper, b.upper)};
}
