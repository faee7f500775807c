// The binomial coefficient and the binomial distribution.
#include "decimal/factorial.h"
#include "numlib/distrib_internal.h"
#include "numlib/distrib_wide.h"

using namespace distrib;

Errors fiBinomial(const zqreal *n, const zqreal *k, zqreal *out) {
  const zqreal nv = *n, kv = *k;
  if (!IsInteger(nv) || !IsInteger(kv) || IsNeg(nv) || Lt(nv, kv)) return Invalid(out);
  if (IsNeg(kv)) return StoreE(out, ZQ_0, ERNone);
  const zqreal nk = Sub(nv, kv);
  if (IsZero(kv) || IsZero(nk)) return StoreE(out, ZQ_1, ERNone);
  if (Eq(kv, ZQ_1) || Eq(nk, ZQ_1)) return StoreE(out, Round(nv), ERNone);
  // Totals below 10^12 go to the exact running product of the combinations.
  if (nv.exp < 12) {
    zqreal r{};
    fipermComb_L(&kv, &nv, &r, false);
    return StoreE(out, r, ERNone);
  }
  // r = n (n - 1) ... (n - c + 1) / c!, one factor at a time; an overflow ends the product.
  const zqreal c = Lt(kv, nk) ? kv : nk;
  const int count = fZQToInt(&c);
  zqreal r = nv;
  for (int i = 1; i < count && zqIsFinite(&r); ++i) r = Div(Mul(r, Sub(nv, Int(i))), Int(i + 1));
  return StoreE(out, Round(Floor(Add(r, ZQ_p5))), ERNone);
}

Errors fiPBinom(const zqreal *n, const zqreal *p, const zqreal *k, zqreal *out) {
  const zqreal nv = *n, pv = *p, kv = *k;
  if (!Le(ZQ_0, pv) || !Le(pv, ZQ_1) || !Lt(ZQ_0, nv) || !IsInteger(nv) || !IsInteger(kv) || Lt(nv, kv))
    return Invalid(out);
  if (IsNeg(kv)) return StoreE(out, ZQ_0, ERNone);
  const zqreal q = Sub(ZQ_1, pv);
  if (IsZero(kv)) return StoreE(out, Round(Pow(q, nv)), ERNone);
  if (Eq(kv, nv)) return StoreE(out, Round(Pow(pv, nv)), ERNone);
  if (IsZero(pv) || IsZero(q)) return StoreE(out, ZQ_0, ERNone);
  // C(n, k) p^k (1 - p)^(n - k) as one exponential of a double-double sum: the coefficient
  // rounded to twelve digits and the two powers would each carry their own error.
  const TDD wn = Wide(nv), wk = Wide(kv), one = Wide(1);
  const TDD lnC = LnGammaWide(wn + one) - LnGammaWide(wk + one) - LnGammaWide(wn - wk + one);
  return StoreE(out, Round(ExpWide(lnC + wk * LnWide(pv) + (wn - wk) * LnOneMinusWide(pv))), ERNone);
}

// P(X <= k) = 1 - I_p(m + 1, n - m) with m the floor of k.
Errors fiFBinom(const zqreal *n, const zqreal *p, const zqreal *k, zqreal *out) {
  const zqreal nv = *n, pv = *p, m = Floor(*k);
  if (!Le(ZQ_0, pv) || !Le(pv, ZQ_1) || !Le(ZQ_0, nv) || !IsInteger(nv) || !Le(m, nv)) return Invalid(out);
  if (IsNeg(m)) return StoreE(out, ZQ_0, ERNone);
  if (IsZero(m)) return StoreE(out, Round(Pow(Sub(ZQ_1, pv), nv)), ERNone);
  if (Eq(m, nv)) return StoreE(out, ZQ_1, ERNone);
  zqreal t{};
  bool complemented = false;
  const Errors e = IBetaFlagged(Add(m, ZQ_1), Sub(nv, m), pv, t, complemented);
  return StoreE(out, complemented ? t : Round(Sub(ZQ_1, t)), e);
}
