// Distributions on the incomplete gamma function: gamma, chi-square and Poisson.
#include "numlib/distrib_internal.h"
#include "numlib/distrib_wide.h"

using namespace distrib;

namespace {

// A positive integer count of degrees of freedom.
bool ValidDegrees(const zqreal &nu) { return IsInteger(nu) && Le(ZQ_1, nu); }

// fn(a, x) where x is the product factor times value: rounded for the series, exact in
// double-double for the factor x^a e^-x, which a large a turns a rounding of x into a larger
// error of.
Errors PutGamma(zqreal *out, Errors (*fn)(const zqreal &, const zqreal &, zqreal &, const TDD *), const zqreal &a,
                const zqreal &factor, const zqreal &value) {
  zqreal r{};
  const zqreal x = Mul(factor, value);
  const bool fits = zqIsFinite(&x) && !IsZero(x) && x.exp > -250 && x.exp < 250;
  const TDD exact = fits ? Wide(factor) * Wide(value) : TDD{0, 0};
  const Errors e = fn(a, x, r, fits ? &exact : nullptr);
  return StoreE(out, r, e);
}

}  // namespace

Errors fiDGamma(const zqreal *a, const zqreal *b, const zqreal *x, zqreal *out) {
  const zqreal av = *a, bv = *b, xv = *x;
  if (!Lt(ZQ_0, av) || !Lt(ZQ_0, bv) || !Le(ZQ_0, xv)) return Invalid(out);
  if (IsZero(xv)) {
    if (Lt(av, ZQ_1)) return StoreE(out, ZQ_PInf_L, ERInfiniteResult);
    return StoreE(out, Eq(av, ZQ_1) ? bv : ZQ_0, ERNone);
  }
  const TDD wa = Wide(av);
  const TDD e = wa * LnWide(bv) - LnGammaWide(wa) + (wa - Wide(1)) * LnWide(xv) - Wide(bv) * Wide(xv);
  return StoreE(out, ExpWide(e), ERNone);
}

Errors fiFGamma(const zqreal *a, const zqreal *b, const zqreal *x, zqreal *out) {
  if (!Lt(ZQ_0, *a) || !Lt(ZQ_0, *b)) return Invalid(out);
  return PutGamma(out, IGamma, *a, *b, *x);
}

Errors fiDKhi2(const zqreal *nu, const zqreal *x, zqreal *out) {
  if (IsZero(*x)) return StoreE(out, ZQ_0, ERNone);
  const zqreal a = Half(*nu);
  return fiDGamma(&a, &ZQ_p5, x, out);
}

Errors fiFKhi2(const zqreal *nu, const zqreal *x, zqreal *out) {
  if (!ValidDegrees(*nu) || !Le(ZQ_0, *x)) return Invalid(out);
  return PutGamma(out, IGamma, Half(*nu), ZQ_p5, *x);
}

// The upper tail computed as Q itself rather than 1 - P, which keeps its digits far out.
Errors fiPKhi2(const zqreal *nu, const zqreal *x, zqreal *out) {
  if (!ValidDegrees(*nu) || !Le(ZQ_0, *x)) return Invalid(out);
  return PutGamma(out, JGamma, Half(*nu), ZQ_p5, *x);
}

Errors fiInvKhi2(const zqreal *nu, const zqreal *p, zqreal *out) {
  if (!ValidDegrees(*nu) || !Le(ZQ_0, *p) || !Le(*p, ZQ_1)) return Invalid(out);
  const zqreal a = Half(*nu);
  zqreal r{};
  const Errors e = fiInvGamma(&a, p, &r);
  return StoreE(out, Twice(r), e);
}

Errors fiPPoisson(const zqreal *mu, const zqreal *k, zqreal *out) {
  const zqreal m = *mu, kv = *k;
  if (!Lt(ZQ_0, m) || !Le(ZQ_0, kv) || !Le(kv, ZQ_MaxInt)) return Invalid(out);
  if (IsZero(kv)) return StoreE(out, Lt(Neg(m), ZQ_MinLog) ? ZQ_0 : Exp(Neg(m)), ERNone);
  // e^-mu mu^k / k! as one exponential of a double-double sum, which also holds where e^-mu
  // alone would underflow.
  const TDD wk = Wide(Int(fZQToInt(&kv)));
  return StoreE(out, ExpWide(wk * LnWide(m) - Wide(m) - LnGammaWide(wk + Wide(1))), ERNone);
}

// P(X <= k) = Q(k + 1, mu), computed as Q itself rather than 1 - P(k + 1, mu).
Errors fiFPoisson(const zqreal *mu, const zqreal *k, zqreal *out) {
  const zqreal m = *mu, kf = Floor(*k);
  if (!Lt(ZQ_0, m) || !Le(ZQ_0, kf)) return Invalid(out);
  if (IsZero(kf)) return StoreE(out, Lt(Neg(m), ZQ_MinLog) ? ZQ_0 : Exp(Neg(m)), ERNone);
  return PutGamma(out, JGamma, Add(kf, ZQ_1), ZQ_1, m);
}
