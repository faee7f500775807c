// Polynomial regression through orthogonal polynomials of the centred and scaled x, expanded back
// into the powers of x. The normal equations in the powers of x lose every digit when x is far
// from 0 (years, large loads); the three-term recurrence keeps the working precision.
#include "numlib/stats_internal.h"
#include "numlib/stats_regression.h"

using namespace statx;

namespace {

// A term whose orthogonal polynomial has a sum of squares below this share of the count is not
// fixed by the data (its values are round-off): too few distinct x for that order.
constexpr zqreal Degenerate = ZQLit("1E-20");

// t of x for the fit.
zqreal Scaled(const TPolyFitCentred &f, const zqreal &x, Errors &err) {
  return Div(Sub(x, f.centre, err), f.scale, err);
}

// p(0) .. p(top) at t by the recurrence of the terms fitted so far.
void Orthogonal(const TPolyFitCentred &f, int top, const zqreal &t, zqreal *p, Errors &err) {
  p[0] = ZQ_1;
  if (top >= 1) p[1] = Sub(t, f.alpha[0], err);
  for (int j = 1; j < top; ++j)
    p[j + 1] = Sub(Mul(Sub(t, f.alpha[j], err), p[j], err), Mul(f.beta[j], p[j - 1], err), err);
}

// The fitted value at x, at working precision.
zqreal Fitted(const TPolyFitCentred &f, const zqreal &x, Errors &err) {
  zqreal p[MaxPolyOrder + 1];
  Orthogonal(f, f.order, Scaled(f, x, err), p, err);
  zqreal v = ZQ_0;
  for (int j = 0; j <= f.order; ++j) v = Add(v, Mul(f.b[j], p[j], err), err);
  return v;
}

// Centre (the mean x) and scale (the power of ten just above the largest distance from it, so
// that scaling and its undoing are exact); false when every x is the same.
bool CentreAndScale(const Points &pts, TPolyFitCentred *f) {
  Errors ignored = ERNone;
  zqreal sum = ZQ_0;
  for (unsigned n = 0; n < pts.count; ++n) sum = Add(sum, pts.At(n)[0], ignored);
  f->centre = Div(sum, Count(pts.count), ignored);
  zqreal largest = ZQ_0;
  for (unsigned n = 0; n < pts.count; ++n) {
    const zqreal d = Abs(Sub(pts.At(n)[0], f->centre, ignored));
    if (fLT(&largest, &d)) largest = d;
  }
  if (zqIsZero(&largest) || !zqIsFinite(&largest)) return false;
  f->scale = ZQ_1;
  f->scale.exp = largest.exp + 1;
  return true;
}

// Term j of the fit from one pass over the points: its coefficient and its recurrence
// constants. False when the data do not fix it.
bool FitTerm(const Points &pts, TPolyFitCentred *f, int j, zqreal *norms) {
  Errors ignored = ERNone;
  zqreal norm = ZQ_0, tNorm = ZQ_0, yDot = ZQ_0;
  zqreal p[MaxPolyOrder + 1];
  for (unsigned n = 0; n < pts.count; ++n) {
    const zqreal *pair = pts.At(n);
    const zqreal t = Scaled(*f, pair[0], ignored);
    Orthogonal(*f, j, t, p, ignored);
    const zqreal sq = Square(p[j], ignored);
    norm = Add(norm, sq, ignored);
    tNorm = Add(tNorm, Mul(t, sq, ignored), ignored);
    // What the terms so far leave of y: the same coefficient as y itself gives, with the
    // cancellation of the larger terms done point by point.
    zqreal rest = pair[1];
    for (int i = 0; i < j; ++i) rest = Sub(rest, Mul(f->b[i], p[i], ignored), ignored);
    yDot = Add(yDot, Mul(rest, p[j], ignored), ignored);
  }
  if (!zqIsFinite(&norm) || zqIsZero(&norm)) return false;
  if (j > 0) {
    const zqreal floor = Mul(norms[0], Degenerate, ignored);
    if (!fLT(&floor, &norm)) return false;
  }
  norms[j] = norm;
  f->b[j] = Div(yDot, norm, ignored);
  f->alpha[j] = Div(tNorm, norm, ignored);
  f->beta[j] = j > 0 ? Div(norm, norms[j - 1], ignored) : ZQ_0;
  return true;
}

// The fit's coefficients of the powers of x, ascending, at working precision. work holds the
// coefficients of the powers of t of every p(j), row j.
void Expand(const TPolyFitCentred &f, zqreal *work, zqreal *coefs) {
  Errors ignored = ERNone;
  const int k = f.order;
  const int w = k + 1;
  auto P = [&](int j, int m) -> zqreal & { return work[j * w + m]; };
  for (int j = 0; j <= k; ++j)
    for (int m = 0; m <= k; ++m) P(j, m) = ZQ_0;
  P(0, 0) = ZQ_1;
  for (int j = 0; j < k; ++j)
    for (int m = 0; m <= j + 1; ++m) {
      zqreal v = m > 0 ? P(j, m - 1) : ZQ_0;
      v = Sub(v, Mul(f.alpha[j], P(j, m), ignored), ignored);
      if (j > 0) v = Sub(v, Mul(f.beta[j], P(j - 1, m), ignored), ignored);
      P(j + 1, m) = v;
    }
  // In the powers of (x - centre): the coefficients of t divided by the powers of the scale.
  zqreal power = ZQ_1;
  for (int m = 0; m <= k; ++m) {
    zqreal a = ZQ_0;
    for (int j = m; j <= k; ++j) a = Add(a, Mul(f.b[j], P(j, m), ignored), ignored);
    coefs[m] = Div(a, power, ignored);
    power = Mul(power, f.scale, ignored);
  }
  // The shift from x - centre to x.
  for (int i = 0; i < k; ++i)
    for (int j = k - 1; j >= i; --j) coefs[j] = Sub(coefs[j], Mul(f.centre, coefs[j + 1], ignored), ignored);
}

// 1 - (residual sum of squares) / (total sum of squares), the fitted values taken at working
// precision from the centred terms: rounded to 12 digits, values far from 0 with a small spread
// (years) would leave the sums only 10 or 11 digits.
zqreal Determination(const Points &pts, const TPolyFitCentred &f) {
  Errors ignored = ERNone;
  zqreal sumY = ZQ_0;
  for (unsigned n = 0; n < pts.count; ++n) sumY = Add(sumY, pts.At(n)[1], ignored);
  const zqreal mean = Div(sumY, Count(pts.count), ignored);
  zqreal residual = ZQ_0, total = ZQ_0;
  for (unsigned n = 0; n < pts.count; ++n) {
    const zqreal *p = pts.At(n);
    residual = Add(residual, Square(Sub(p[1], Fitted(f, p[0], ignored), ignored), ignored), ignored);
    total = Add(total, Square(Sub(p[1], mean, ignored), ignored), ignored);
  }
  return Round(Sub(ZQ_1, Div(residual, total, ignored), ignored));
}

}  // namespace

Errors sRegressionPolyCentred(const void *data, const void *context, unsigned count, TStatGet get, int *order,
                              TPolyFitCentred *fit) {
  const int k = *order;
  if (k < 2 || unsigned(k) >= count) return ERInsufisantData;
  if (k > MaxPolyOrder) return ERInvalidInput;
  const Points pts{data, context, count, get};
  *fit = TPolyFitCentred{};
  zqreal norms[MaxPolyOrder + 1];
  int fitted = -1;
  if (CentreAndScale(pts, fit))
    while (fitted < k && FitTerm(pts, fit, fitted + 1, norms)) ++fitted;
  if (fitted < 2) {
    // Lowered down to the quadratic, which fails too.
    *order = 2;
    return ERNoSol;
  }
  fit->order = fitted;
  *order = fitted;
  return ERNone;
}

Errors sPredictYPolyCentred(const TPolyFitCentred *fit, const zqreal *x, zqreal *y) {
  Errors err = ERNone;
  *y = Fitted(*fit, *x, err);
  if (err > ERInexact) {
    *y = ZQ_NaN;
    return err;
  }
  return fNorm_L(err, y);
}

Errors sRegressionPoly(const void *data, const void *context, unsigned count, TStatGet get, TStatFreq, zqreal *coefs,
                       int *order, zqreal *work, zqreal *r2) {
  const int k = *order;
  for (int i = 0; i <= k; ++i) coefs[i] = ZQ_NaN;
  Put(r2, ZQ_NaN);
  TPolyFitCentred fit;
  if (const Errors e = sRegressionPolyCentred(data, context, count, get, order, &fit); e != ERNone) return e;
  Expand(fit, work, coefs);
  for (int i = 0; i <= fit.order; ++i) coefs[i] = Round(coefs[i]);
  for (int i = fit.order + 1; i <= k; ++i) coefs[i] = ZQ_NaN;
  if (r2 != nullptr) *r2 = Determination(Points{data, context, count, get}, fit);
  return ERNone;
}
