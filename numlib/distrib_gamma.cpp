// The gamma function and the logarithm of its magnitude: Stirling series for large arguments,
// reflection for large negative ones, and a reduction to [2, 3) with a rational approximation
// elsewhere (a series in x near zero).
#include "numlib/distrib_coeffs.h"
#include "numlib/distrib_internal.h"
#include "numlib/distrib_wide.h"

using namespace distrib;

namespace {

// 1/Gamma(x) = x S(x) for 0 < x <= 1/32, and u SN(u) with u = -x for -1/32 <= x < 0.
constexpr zqreal kSmallPos[9] = {
    ZQLit("-1.19394505138151E-3"), ZQLit("7.22059947803691E-3"), ZQLit("-9.62202336040627E-3"),
    ZQLit("-4.21977336070592E-2"), ZQLit("1.66538611372081E-1"), ZQLit("-4.20026350340334E-2"),
    ZQLit("-6.55878071520254E-1"), ZQLit("5.77215664901533E-1"), ZQLit("1"),
};
constexpr zqreal kSmallNeg[9] = {
    ZQLit("1.13337416724389E-3"),  ZQLit("7.22083726189317E-3"),  ZQLit("9.62191115503598E-3"),
    ZQLit("-4.21977334373119E-2"), ZQLit("-1.66538611394441E-1"), ZQLit("-4.20026350340211E-2"),
    ZQLit("6.55878071520254E-1"),  ZQLit("5.77215664901533E-1"),  ZQLit("-1"),
};
// A(w) of the log-gamma Stirling correction A(1/x^2)/x, highest power first.
constexpr zqreal kLnStirling[7] = {
    ZQLit("4.88502614243227E-3"),  ZQLit("-1.88080193811938E-3"), ZQLit("8.4127232973225E-4"),
    ZQLit("-5.95234585176569E-4"), ZQLit("7.93650779585507E-4"),  ZQLit("-2.77777777775035E-3"),
    ZQLit("8.33333333333333E-2"),
};
constexpr zqreal kOneThirtySecond = ZQLit("0.03125");

// Gamma(x) for x > 13 as e^(ln Gamma(x)), the logarithm in double-double arithmetic: the
// fifteen-digit (x - 1/2) ln x - x would carry an absolute error of a unit of its last digit,
// which the exponential turns into units of the twelfth digit of a result of hundreds of digits.
zqreal GammaStirling(const zqreal &x) { return ExpWide(LnGammaWide(x)); }

// z Gamma(x) for |x| <= 1/32, from 1/Gamma(x) = x S(x).
zqreal GammaSmall(const zqreal &x, const zqreal &z) {
  if (IsZero(x)) return ZQ_PInf;
  zqreal s{};
  if (IsNeg(x)) {
    const zqreal u = Neg(x);
    PolEvl(&u, kSmallNeg, 8, &s);
    return Div(z, Mul(u, s));
  }
  PolEvl(&x, kSmallPos, 8, &s);
  return Div(z, Mul(x, s));
}

// ln Gamma(x) - ((x - 1/2) ln x - x + ln(2 pi)/2), the correction of Stirling's series, for x >= 13.
zqreal LnGammaCorrection(const zqreal &x) {
  if (Lt(ZQ_1E10, x)) return ZQ_0;
  const zqreal w = Div(ZQ_1, Mul(x, x));
  zqreal a{};
  PolEvl(&w, kLnStirling, 6, &a);
  return Div(a, x);
}

zqreal LnGammaStirling(const zqreal &x) {
  return Add(Add(Sub(Mul(Sub(x, ZQ_p5), Ln(x)), x), ZQ_0p918938533204673), LnGammaCorrection(x));
}

// |q sin(pi f)| for q = |x|, f the fractional part of q brought into [-1/2, 1/2]: the reflection
// factor of a negative argument.
zqreal ReflectionFactor(const zqreal &q) {
  zqreal f = FracPart(q);
  if (Lt(ZQ_p5, f)) f = Sub(f, ZQ_1);
  zqreal s{};
  const zqreal arg = Mul(ZQ_PI, f);
  fitrig(&arg, &s, TrigSin, AngleRadians);
  return Abs(Mul(q, s));
}

// Even integer part of |x|.
bool EvenIntegerPart(const zqreal &x) { return fiParity(&x) > 0; }

// The reduction of Gamma towards [2, 3) for |x| <= 13 (not a pole): z collects the factors.
// Returns true with the result in r when x falls near zero, where GammaSmall finishes it;
// otherwise x is left in [2, 3).
bool ReduceTowardsTwo(zqreal &x, zqreal &z, zqreal &r) {
  z = ZQ_1;
  while (Le(ZQ_3, x)) {
    x = Sub(x, ZQ_1);
    z = Mul(z, x);
  }
  while (Lt(x, Neg(kOneThirtySecond))) {
    z = Div(z, x);
    x = Add(x, ZQ_1);
  }
  if (!MagLt(kOneThirtySecond, x)) {
    r = GammaSmall(x, z);
    return true;
  }
  while (Lt(x, ZQ_2)) {
    z = Div(z, x);
    x = Add(x, ZQ_1);
  }
  return false;
}

bool NonPositiveInteger(const zqreal &x) { return fiInteger(&x) && !Lt(ZQ_0, x); }

}  // namespace

Errors figamma(const zqreal *xin, zqreal *out) {
  zqreal x = *xin;
  if (zqIsNaN(&x)) return StoreE(out, ZQ_NaN, ERNone);
  if (IsZero(x)) return StoreE(out, ZQ_PInf, ERNone);
  if (x.kind == ZQKindNInf) return StoreE(out, ZQ_NInf, ERNone);
  if (NonPositiveInteger(x)) return StoreE(out, EvenIntegerPart(x) ? ZQ_PInf : ZQ_NInf, ERNone);
  if (Lt(ZQ_MaxGamma, x)) return StoreE(out, ZQ_PInf, ERNone);
  if (MagLt(ZQ_13, x)) {
    if (!IsNeg(x)) return StoreE(out, GammaStirling(x), ERNone);
    const zqreal q = Neg(x);
    const zqreal g = Div(ZQ_PI, Mul(ReflectionFactor(q), GammaStirling(q)));
    return StoreE(out, EvenIntegerPart(q) ? Neg(g) : g, ERNone);
  }
  zqreal z{}, r{};
  if (ReduceTowardsTwo(x, z, r)) return StoreE(out, r, ERNone);
  if (Eq(x, ZQ_2)) return StoreE(out, z, ERNone);
  const zqreal u = Sub(x, ZQ_2);
  zqreal num{}, den{};
  PolEvl(&u, GammaP, 7, &num);
  PolEvl(&u, GammaQ, 8, &den);
  return StoreE(out, Div(Mul(z, num), den), ERNone);
}

int fiSgnGamma(const zqreal *x) {
  if (zqIsNaN(x) || x->kind == ZQKindNInf) return 0;
  if (Lt(ZQ_0, *x)) return 1;
  return EvenIntegerPart(*x) ? -1 : 1;
}

Errors filnGamma(const zqreal *xin, zqreal *out) {
  zqreal x = *xin;
  if (zqIsNaN(&x)) return StoreE(out, ZQ_NaN, ERNone);
  // ZQ_MaxlnGamma is compared by exponent first: the threshold is 10^1000.
  if (NonPositiveInteger(x) || !fLT(&x, &ZQ_MaxlnGamma)) return StoreE(out, ZQ_PInf, ERNone);
  if (MagLt(ZQ_34, x)) {
    if (!IsNeg(x)) return StoreE(out, LnGammaStirling(x), ERNone);
    const zqreal q = Neg(x);
    const zqreal z = ReflectionFactor(q);
    if (IsZero(z)) return StoreE(out, ZQ_PInf, ERNone);
    return StoreE(out, Sub(Sub(ZQ_lnPI, Ln(z)), LnGammaStirling(q)), ERNone);
  }
  if (Le(ZQ_13, x)) return StoreE(out, LnGammaStirling(x), ERNone);
  zqreal z{}, r{};
  if (ReduceTowardsTwo(x, z, r)) return StoreE(out, Ln(Abs(r)), ERNone);
  const zqreal lz = Ln(Abs(z));
  if (Eq(x, ZQ_2)) return StoreE(out, lz, ERNone);
  const zqreal u = Sub(x, ZQ_2);
  zqreal num{}, den{};
  PolEvl(&u, LnGammaB, 6, &num);
  P1Evl(&u, LnGammaC, 7, &den);
  return StoreE(out, Add(lz, Div(Mul(u, num), den)), ERNone);
}
