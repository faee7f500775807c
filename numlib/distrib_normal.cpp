// The normal distribution: upper tail, density, and the forms built on the incomplete gamma
// function (cumulative, two-tailed, error functions).
#include "numlib/distrib_internal.h"
#include "numlib/distrib_wide.h"

using namespace distrib;

namespace {

constexpr int kMaxTerms = 5000;  // far beyond what the series and the fraction need at 15 digits

// The upper tail of the standard normal at g, g not zero: the power series near the centre,
// the continued fraction of the tail elsewhere.
zqreal UpperTail(const zqreal &g) {
  const zqreal ag = Abs(g);
  const zqreal g2 = Mul(g, g);
  // The density e^(-g^2/2) / sqrt(2 pi) with g^2 exact: far out, the rounding of g^2 to fifteen
  // digits alone would move the result by units of the twelfth digit.
  const TDD wg = Wide(g);
  const zqreal phi = ExpWide(-(wg * wg * Wide(0.5)) - dd::kHalfLn2Pi);
  const bool negative = IsNeg(g);
  if (Lt(ag, negative ? ZQ_3p5 : ZQ_2p32)) {
    zqreal u = Mul(ag, phi), term = u;
    for (int n = 3; n < 2 * kMaxTerms; n += 2) {
      term = Div(Mul(term, g2), Int(n));
      const zqreal next = Add(u, term);
      if (Eq(next, u)) break;
      u = next;
    }
    return negative ? Add(ZQ_p5, u) : Sub(ZQ_p5, u);
  }
  // phi / (|g| + 1/(|g| + 2/(|g| + ...))): A(k+1) = |g| A(k) + k A(k-1), B likewise.
  zqreal aPrev = ZQ_0, a = phi, bPrev = ZQ_1, b = ag;
  zqreal older = negative ? ZQ_1 : ZQ_0, old = older;
  zqreal value = old;
  for (int k = 1; k < kMaxTerms; ++k) {
    const zqreal approx = Div(a, b);
    value = negative ? Sub(ZQ_1, approx) : approx;
    if (Eq(value, old) || Eq(value, older)) break;
    older = old;
    old = value;
    const zqreal kk = Int(k);
    const zqreal aNext = Add(Mul(ag, a), Mul(kk, aPrev));
    const zqreal bNext = Add(Mul(ag, b), Mul(kk, bPrev));
    aPrev = a;
    a = aNext;
    bPrev = b;
    b = bNext;
  }
  return value;
}

// x^2 times factor (1 or 1/2) exactly in double-double for the factor of the incomplete gamma
// function, or null for an x whose square would leave the range of doubles.
const TDD *ExactSquare(const zqreal &x, double factor, TDD &store) {
  if (!zqIsFinite(&x) || x.exp >= 100) return nullptr;
  const TDD w = Wide(x);
  store = w * w * Wide(factor);
  return &store;
}

}  // namespace

Errors fiUTPN(const zqreal *mean, const zqreal *variance, const zqreal *x, zqreal *out) {
  const zqreal m = *mean, v = *variance, xv = *x;
  if (zqIsNaN(&m) || zqIsNaN(&v) || zqIsNaN(&xv)) return StoreE(out, ZQ_NaN, ERNone);
  if (IsNeg(v)) return Invalid(out);
  if (v.kind == ZQKindPInf) return StoreE(out, zqIsFinite(&m) && zqIsFinite(&xv) ? ZQ_p5 : ZQ_NaN, ERNone);
  if (IsZero(v)) {
    if (Eq(xv, m)) return Invalid(out);
    return StoreE(out, Lt(xv, m) ? ZQ_1 : ZQ_0, ERNone);
  }
  if (zqIsInf(&xv) || zqIsInf(&m)) {
    const zqreal d = Sub(xv, m);
    if (zqIsNaN(&d)) return StoreE(out, ZQ_NaN, ERNone);
    return StoreE(out, IsNeg(d) ? ZQ_1 : ZQ_0, ERNone);
  }
  const zqreal g = Div(Sub(xv, m), Sqrt(v));
  if (IsZero(g)) return StoreE(out, ZQ_p5, ERNone);
  return StoreE(out, Round(UpperTail(g)), ERNone);
}

Errors fiFNorm(const zqreal *x, zqreal *out) {
  if (zqIsNaN(x)) return StoreE(out, ZQ_NaN, ERNone);
  if (zqIsInf(x)) return StoreE(out, IsNeg(*x) ? ZQ_0 : ZQ_1, ERNone);
  const zqreal t = Half(Mul(*x, *x));
  TDD store;
  const TDD *exact = ExactSquare(*x, 0.5, store);
  zqreal r{};
  Errors e;
  if (IsNeg(*x)) {
    // (1 - P) / 2 is Q / 2: the lower tail keeps its digits far from the centre.
    e = JGamma(ZQ_p5, t, r, exact);
    return StoreE(out, Half(r), e);
  }
  e = IGamma(ZQ_p5, t, r, exact);
  return StoreE(out, Half(Add(ZQ_1, r)), e);
}

Errors fiPNorm(const zqreal *x, zqreal *out) {
  if (zqIsNaN(x)) return StoreE(out, ZQ_NaN, ERNone);
  if (IsZero(*x)) return StoreE(out, ZQ_1, ERNone);
  const zqreal t = Half(Mul(*x, *x));
  TDD store;
  const TDD *exact = ExactSquare(*x, 0.5, store);
  zqreal r{};
  if (MagLt(*x, ZQ_1)) {
    const Errors e = IGamma(ZQ_p5, t, r, exact);
    return StoreE(out, Sub(ZQ_1, r), e);
  }
  const Errors e = JGamma(ZQ_p5, t, r, exact);
  return StoreE(out, r, e);
}

Errors fiErf(const zqreal *x, zqreal *out) {
  if (zqIsNaN(x)) return StoreE(out, ZQ_NaN, ERNone);
  zqreal r{};
  TDD store;
  const Errors e = IGamma(ZQ_p5, Mul(*x, *x), r, ExactSquare(*x, 1, store));
  return StoreE(out, IsNeg(*x) ? Neg(r) : r, e);
}

Errors fiErfc(const zqreal *x, zqreal *out) {
  if (zqIsNaN(x)) return StoreE(out, ZQ_NaN, ERNone);
  zqreal r{};
  TDD store;
  const TDD *exact = ExactSquare(*x, 1, store);
  if (IsNeg(*x)) {
    const Errors e = IGamma(ZQ_p5, Mul(*x, *x), r, exact);
    return StoreE(out, Add(ZQ_1, r), e);
  }
  const Errors e = JGamma(ZQ_p5, Mul(*x, *x), r, exact);
  return StoreE(out, r, e);
}

Errors fiDNorm(const zqreal *x, const zqreal *mean, const zqreal *sd, zqreal *out) {
  if (!Lt(ZQ_0, *sd) || !zqIsFinite(mean)) return ERInvalidInput;
  if (zqIsInf(sd)) return StoreE(out, ZQ_0, ERNone);
  if (!zqIsFinite(x)) return StoreE(out, zqIsNaN(x) ? ZQ_NaN : ZQ_0, ERNone);
  // e^(-d^2 / (2 sd^2)) / (sd sqrt(2 pi)) as one exponential of a double-double sum.
  const TDD d = Wide(*x) - Wide(*mean), s = Wide(*sd);
  return StoreE(out, ExpWide(-(d * d / (s * s * Wide(2))) - dd::kHalfLn2Pi - LnWide(*sd)), ERNone);
}
