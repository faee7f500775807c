// The normal quantile: a rational approximation in p - 1/2 near the centre and in 1/z, with
// z = sqrt(-2 ln p), in the tails.
#include "numlib/distrib_coeffs.h"
#include "numlib/distrib_internal.h"

using namespace distrib;

namespace distrib {

zqreal NormalQuantile(const zqreal &p) {
  zqreal y = p;
  const bool upper = Lt(ZQ_1mEXPN2, p);
  if (upper) y = Sub(ZQ_1, p);
  if (Lt(ZQ_ExpN2, y)) {
    y = Sub(y, ZQ_p5);
    const zqreal y2 = Mul(y, y);
    zqreal num{}, den{};
    PolEvl(&y2, NormQuantP0, 7, &num);
    P1Evl(&y2, NormQuantQ0, 7, &den);
    return Mul(Add(y, Mul(Mul(y, y2), Div(num, den))), ZQ_Sqrt2PI);
  }
  const zqreal z = Sqrt(Neg(Twice(Ln(y))));
  const zqreal x0 = Sub(z, Div(Ln(z), z));
  const zqreal w = Div(ZQ_1, z);
  zqreal num{}, den{};
  if (Lt(z, ZQ_8)) {
    PolEvl(&w, NormQuantP1, 9, &num);
    P1Evl(&w, NormQuantQ1, 9, &den);
  } else if (Lt(z, ZQ_32)) {
    PolEvl(&w, NormQuantP2, 7, &num);
    P1Evl(&w, NormQuantQ2, 7, &den);
  } else {
    PolEvl(&w, NormQuantP3, 7, &num);
    P1Evl(&w, NormQuantQ3, 7, &den);
  }
  const zqreal x = Sub(x0, Div(Mul(w, num), den));
  return upper ? x : Neg(x);
}

}  // namespace distrib

// Special inputs keep the quantile's form m + sqrt(v) x: an infinite mean or variance gives an
// infinity or, where the form has none (an infinity times 0, opposite infinities), not-a-number.
Errors fiIUTPN(const zqreal *mean, const zqreal *variance, const zqreal *p, zqreal *out) {
  const zqreal m = *mean, v = *variance, pv = *p;
  if (zqIsNaN(&m) || zqIsNaN(&v) || zqIsNaN(&pv)) return StoreE(out, ZQ_NaN, ERNone);
  if (IsNeg(v)) return Invalid(out);
  if (IsNeg(pv) || Lt(ZQ_1, pv)) return ERInvalidInput;
  zqreal x;
  if (IsZero(pv))
    x = ZQ_NInf_L;
  else if (Eq(pv, ZQ_1))
    x = ZQ_PInf_L;
  else
    x = NormalQuantile(pv);
  zqreal r = Add(m, Mul(Sqrt(v), x));
  if (zqIsInf(&r)) r = IsNeg(r) ? ZQ_NInf_L : ZQ_PInf_L;
  return StoreE(out, Round(r), ERNone);
}
