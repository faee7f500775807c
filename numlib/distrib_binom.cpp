// The binomial coefficient and the binomial distribution.
#include "numlib/distrib_internal.h"

using namespace distrib;

Errors fiBinomial(const zqreal *n, const zqreal *k, zqreal *out) {
  const zqreal nv = *n, kv = *k;
  if (!IsInteger(nv) || !IsInteger(kv) || IsNeg(nv) || Lt(nv, kv)) return Invalid(out);
  if (IsNeg(kv)) return StoreE(out, ZQ_0, ERNone);
  const zqreal nk = Sub(nv, kv);
  if (IsZero(kv) || IsZero(nk)) return StoreE(out, ZQ_1, ERNone);
  if (Eq(kv, ZQ_1) || Eq(nk, ZQ_1)) return StoreE(out, Round(nv), ERNone);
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
  zqreal c{};
  fiBinomial(&nv, &kv, &c);
  return StoreE(out, Round(Mul(Mul(c, Pow(pv, kv)), Pow(q, Sub(nv, kv)))), ERNone);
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
