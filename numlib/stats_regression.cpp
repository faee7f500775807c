// Linear regression and the five linearisable models.
#include "numlib/stats_regression.h"

#include "decimal/ddreal.h"
#include "numlib/stats_descriptive.h"
#include "numlib/stats_internal.h"

using namespace statx;

namespace {

// Hands sMeanInternal the points of the caller's data after the model's transform.
struct Linearised {
  const void *data;
  TStatGet get;
  TStatFreq freq;
  STRegMode mode;
  mutable zqreal pair[2];
};

const zqreal *LinearisedGet(const void *data, const void *context, unsigned count, unsigned index) {
  const Linearised *l = static_cast<const Linearised *>(data);
  const zqreal *p = l->get(l->data, context, count, index);
  Errors ignored = ERNone;  // logarithms of values out of range propagate as special values
  zqreal x = p[0], y = p[1];
  switch (l->mode) {
    case RegLinear:
    case RegMedMed:
      break;
    case RegLogarithmic:
      x = Ln(x, ignored);
      break;
    case RegExponential:
    case RegExponent:
      y = Ln(y, ignored);
      break;
    case RegInverse:
      x = Div(ZQ_1, x, ignored);
      break;
    default:
      x = Ln(x, ignored);
      y = Ln(y, ignored);
      break;
  }
  l->pair[0] = x;
  l->pair[1] = y;
  return l->pair;
}

const zqreal *LinearisedFreq(const void *data, const void *context, unsigned count, unsigned index) {
  const Linearised *l = static_cast<const Linearised *>(data);
  return l->freq(l->data, context, count, index);
}

// Whether a value takes part in the double-double sums: finite and well inside the range of doubles.
bool FitsWide(const zqreal &v) { return zqIsFinite(&v) && (zqIsZero(&v) || (v.exp > -150 && v.exp < 150)); }

// The slope and intercept from means and sums of deviations in double-double arithmetic: the
// intercept y - m x is a difference of nearly equal numbers when the line passes close to the
// origin beside large x, and fifteen-digit sums leave it a few units of its twelfth digit. False
// when a point does not fit the sums or the x do not vary; the caller's sums then decide.
bool WideLine(const Linearised &lin, const void *context, unsigned count, zqreal &m, zqreal &b) {
  dd::TDD n{0, 0}, sx{0, 0}, sy{0, 0};
  for (unsigned i = 0; i < count; ++i) {
    const zqreal *p = LinearisedGet(&lin, context, count, i);
    const zqreal x = p[0], y = p[1];
    const zqreal f = lin.freq != nullptr ? *lin.freq(lin.data, context, count, i) : ZQ_1;
    if (!FitsWide(x) || !FitsWide(y) || !FitsWide(f)) return false;
    const dd::TDD wf = dd::FromReal(f);
    n = n + wf;
    sx = sx + wf * dd::FromReal(x);
    sy = sy + wf * dd::FromReal(y);
  }
  if (n.hi <= 0) return false;
  const dd::TDD xm = sx / n, ym = sy / n;
  dd::TDD sxx{0, 0}, sxy{0, 0};
  for (unsigned i = 0; i < count; ++i) {
    const zqreal *p = LinearisedGet(&lin, context, count, i);
    const dd::TDD dx = dd::FromReal(p[0]) - xm, dy = dd::FromReal(p[1]) - ym;
    const dd::TDD wf = dd::FromReal(lin.freq != nullptr ? *lin.freq(lin.data, context, count, i) : ZQ_1);
    sxx = sxx + wf * dx * dx;
    sxy = sxy + wf * dx * dy;
  }
  if (sxx.hi <= 0) return false;
  const dd::TDD slope = sxy / sxx;
  m = dd::ToReal(slope, 0);
  b = dd::ToReal(ym - slope * xm, 0);
  return true;
}

}  // namespace

Errors sRegression(const void *data, const void *context, unsigned count, TStatGet get, TStatFreq freq, STRegMode mode,
                   zqreal *slope, zqreal *intercept, zqreal *r, zqreal *r2, zqreal *covSample, zqreal *covPopulation) {
  ClearOutputs(slope, intercept, r, r2, covSample, covPopulation);
  if (count < 2) return ERInsufisantData;

  const Linearised lin{data, get, freq, mode, {}};
  const TStatFreq linFreq = freq != nullptr ? LinearisedFreq : nullptr;
  zqreal xMean = ZQ_0, yMean = ZQ_0, sxx = ZQ_0, syy = ZQ_0;
  Errors err = sMeanInternal(&lin, context, count, LinearisedGet, linFreq, SModeX, nullptr, nullptr, &xMean, nullptr,
                             nullptr, nullptr, nullptr, &sxx, nullptr, nullptr, false);
  if (err > ERInexact) return err;
  err = sMeanInternal(&lin, context, count, LinearisedGet, linFreq, SModeY, nullptr, nullptr, &yMean, nullptr, nullptr,
                      nullptr, nullptr, &syy, nullptr, nullptr, false);
  if (err > ERInexact) return err;

  // Cross products; points whose product is not finite are left out.
  Errors ignored = ERNone;
  zqreal sxy = ZQ_0, used = ZQ_0;
  for (unsigned i = 0; i < count; ++i) {
    const zqreal *p = LinearisedGet(&lin, context, count, i);
    const zqreal f = freq != nullptr ? *freq(data, context, count, i) : ZQ_1;
    const zqreal product = Mul(f, Mul(Sub(p[0], xMean, ignored), Sub(p[1], yMean, ignored), ignored), ignored);
    if (!zqIsFinite(&product)) continue;
    sxy = Add(sxy, product, ignored);
    used = Add(used, f, ignored);
  }
  if (freq == nullptr && zqIsZero(&used)) return ERInsufisantData;

  Put(covSample, Round(Div(sxy, Sub(used, ZQ_1, ignored), ignored)));
  Put(covPopulation, Round(Div(sxy, used, ignored)));
  Errors rErr = ERNone;
  zqreal corr = Div(sxy, Sqrt(Mul(sxx, syy, ignored), ignored), rErr);
  if (rErr == ERZDivZ) corr = ZQ_1;
  // r^2 from the unrounded r: the square of the rounded r loses its last digit (0.6 would read
  // 0.599999999999).
  Put(r2, Round(Mul(corr, corr, ignored)));
  Put(r, Round(corr));

  if (slope == nullptr && intercept == nullptr) return ERNone;
  if (zqIsZero(&sxx) && zqIsFinite(&sxx)) return ERInsufisantData;
  err = ERNone;
  zqreal m{}, b{};
  if (!WideLine(lin, context, count, m, b)) {
    m = Div(sxy, sxx, err);
    b = Sub(yMean, Mul(m, xMean, err), err);
  }
  if (mode == RegExponent) m = Exp(m, err);
  if (mode == RegExponential || mode == RegPower || mode == RegExponent || mode == RegLogistic) b = Exp(b, err);
  Put(slope, Round(m));
  Put(intercept, Round(b));
  return err > ERInexact ? err : ERNone;
}
