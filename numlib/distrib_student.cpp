// Student's t distribution through the incomplete beta function.
#include "numlib/distrib_internal.h"
#include "numlib/distrib_wide.h"

using namespace distrib;

namespace {

// P(|T| > |t|) = I_w(nu/2, 1/2) with w = nu / (nu + t^2) at working precision, with its code. The
// logarithms of w and 1 - w come from the exact t^2 and nu + t^2 where t^2 fits a double.
Errors TwoTailsCoded(const zqreal &nu, const zqreal &t, zqreal &r) {
  bool complemented = false;
  const zqreal s2 = Mul(t, t), sum = Add(nu, s2);
  const bool exact = zqIsFinite(&t) && !IsZero(t) && t.exp > -150 && t.exp < 150;
  TBetaArgument logs{};
  if (exact) {
    const TDD wt = Wide(t), ws2 = wt * wt, wsum = Wide(nu) + ws2, lnSum = dd::Ln(wsum);
    logs = {Wide(nu) / wsum, ws2 / wsum, LnWide(nu) - lnSum, dd::Ln(ws2) - lnSum};
  }
  const Errors e = IBetaFlagged(Half(nu), ZQ_p5, Div(nu, sum), Div(s2, sum), r, complemented, exact ? &logs : nullptr);
  if (complemented && e <= ERInexact) r = Sub(ZQ_1, r);
  return e;
}

// P(|T| > s) at working precision.
zqreal TwoTailsWorking(const zqreal &nu, const zqreal &s) {
  zqreal r{};
  TwoTailsCoded(nu, s, r);
  return r;
}

// Newton's steps on P(T > s) = q from s > 0, measured on the tail itself: the incomplete-beta
// quantile behind s solves for 1 - 2q when its root lies high (many degrees of freedom), which
// keeps only the digits of q that 1 - 2q does.
zqreal RefineInTail(const zqreal &nu, const zqreal &q, zqreal s) {
  constexpr zqreal kStepTolerance = ZQLit("1E-14");
  for (int i = 0; i < 4; ++i) {
    zqreal density{};
    fiDStudent(&nu, &s, &density);
    if (!Lt(ZQ_0, density)) break;
    const zqreal step = Div(Sub(Half(TwoTailsWorking(nu, s)), q), density);
    const zqreal next = Add(s, step);
    if (!Lt(ZQ_0, next) || !zqIsFinite(&next)) break;
    s = next;
    if (MagLt(Div(step, s), kStepTolerance)) break;
  }
  return s;
}

}  // namespace

Errors fiFStudent(const zqreal *nu, const zqreal *t, zqreal *out) {
  if (!Le(ZQ_1, *nu)) return Invalid(out);
  if (IsZero(*t)) return StoreE(out, ZQ_p5, ERNone);
  zqreal i{};
  const Errors e = TwoTailsCoded(*nu, *t, i);
  if (e > ERInexact) return Invalid(out);
  // Halved before any rounding: a two-tailed value rounded to twelve digits and then halved
  // would carry its rounding into a digit further down.
  const zqreal h = Half(i);
  return StoreE(out, Round(IsNeg(*t) ? h : Sub(ZQ_1, h)), e);
}

Errors fiPStudent(const zqreal *nu, const zqreal *t, zqreal *out) {
  if (!Le(ZQ_1, *nu)) return Invalid(out);
  zqreal i{};
  const Errors e = TwoTailsCoded(*nu, *t, i);
  if (e > ERInexact) return Invalid(out);
  return StoreE(out, Round(i), e);
}

// Gamma((nu + 1)/2) / (Gamma(nu/2) sqrt(nu pi)) (1 + t^2/nu)^(-(nu + 1)/2) for every nu (the
// normal density is only its limit). The power is e^(-(nu + 1)/2 ln(1 + t^2/nu)) with the
// logarithm taken near 1, which keeps the digits that 1 + t^2/nu would lose for a large nu. The
// gamma ratio is taken one step up, Gamma((nu + 3)/2) / Gamma((nu + 2)/2) times nu / (nu + 1),
// which keeps small nu away from the poles of the reduction; from nu = 200 on, where the gamma
// values grow too large to keep the ratio's digits, it is the asymptotic series of
// Gamma(x + 1/2) / Gamma(x) in x = nu/2, whose first omitted term is below 10^-15 there.
Errors fiDStudent(const zqreal *nu, const zqreal *t, zqreal *out) {
  const zqreal n = *nu;
  if (!Lt(ZQ_0, n)) return ERInvalidInput;
  if (zqIsInf(&n)) return fiDNorm(t, &ZQ_0, &ZQ_1, out);
  const zqreal n1 = Add(n, ZQ_1);
  zqreal scale;
  if (Lt(n, ZQ_200)) {
    const zqreal ratio = Div(Mul(GammaOf(Half(Add(n, ZQ_3))), n), Mul(GammaOf(Half(Add(n, ZQ_2))), n1));
    scale = Div(ratio, Sqrt(Mul(n, ZQ_PI)));
  } else {
    // 1 - u/8 + u^2/128 + 5u^3/1024 - 21u^4/32768 - 399u^5/262144 with u = 1/x.
    static constexpr zqreal kSeries[] = {ZQLit("-1.52206420898438E-3"),
                                         ZQLit("-6.40869140625E-4"),
                                         ZQLit("4.8828125E-3"),
                                         ZQLit("7.8125E-3"),
                                         ZQLit("-0.125"),
                                         ZQLit("1")};
    const zqreal u = Div(ZQ_1, Half(n));
    zqreal series{};
    PolEvl(&u, kSeries, 5, &series);
    // Gamma(x + 1/2) / Gamma(x) is sqrt(x) times the series, and sqrt(x) / sqrt(nu pi) = 1 / sqrt(2 pi).
    scale = Div(series, Sqrt(ZQ_2PI));
  }
  const zqreal share = Div(Mul(*t, *t), n);
  zqreal logBase{};
  filnp1(&share, &logBase);
  return StoreE(out, Mul(scale, Exp(Neg(Mul(Half(n1), logBase)))), ERNone);
}

Errors fiInvStudent(const zqreal *nu, const zqreal *p, zqreal *out) {
  const zqreal n = *nu, pv = *p;
  if (!Le(ZQ_1, n) || zqIsInf(&n) || !Le(ZQ_0, pv) || !Le(pv, ZQ_1)) return Invalid(out);
  if (Eq(pv, ZQ_p5)) return StoreE(out, ZQ_0, ERNone);
  const zqreal half = Half(n);
  if (Lt(ZQ_0p25, pv) && Lt(pv, ZQ_0p75)) {
    const zqreal z = InvBeta(ZQ_p5, half, Abs(Sub(ZQ_1, Twice(pv))));
    const zqreal t = Sqrt(Div(Mul(n, z), Sub(ZQ_1, z)));
    return StoreE(out, Lt(pv, ZQ_p5) ? Neg(t) : t, ERNone);
  }
  const bool lower = Le(pv, ZQ_0p25);
  const zqreal tail = lower ? pv : Sub(ZQ_1, pv);
  const zqreal z = InvBeta(half, ZQ_p5, Twice(tail));
  zqreal t = Sqrt(Sub(Div(n, z), n));
  if (Lt(ZQ_0, t) && zqIsFinite(&t)) t = RefineInTail(n, tail, t);
  return StoreE(out, lower ? Neg(t) : t, ERNone);
}
