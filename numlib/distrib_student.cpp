// Student's t distribution through the incomplete beta function.
#include "numlib/distrib_internal.h"

using namespace distrib;

namespace {

// I_w(nu/2, 1/2) with w = nu / (nu + t^2), rounded: the two-tailed probability.
Errors TwoTails(const zqreal &nu, const zqreal &t, zqreal &r) {
  const zqreal a = Half(nu), w = Div(nu, Add(nu, Mul(t, t)));
  return fiIBeta(&a, &ZQ_p5, &w, &r);
}

}  // namespace

Errors fiFStudent(const zqreal *nu, const zqreal *t, zqreal *out) {
  if (!Le(ZQ_1, *nu)) return Invalid(out);
  if (IsZero(*t)) return PutE(out, ZQ_p5, ERNone);
  zqreal i{};
  const Errors e = TwoTails(*nu, *t, i);
  if (e > ERInexact) return Invalid(out);
  const zqreal h = Half(i);
  return PutE(out, Round12(IsNeg(*t) ? h : Sub(ZQ_1, h)), e);
}

Errors fiPStudent(const zqreal *nu, const zqreal *t, zqreal *out) {
  if (!Le(ZQ_1, *nu)) return Invalid(out);
  zqreal i{};
  const Errors e = TwoTails(*nu, *t, i);
  if (e > ERInexact) return Invalid(out);
  return PutE(out, i, e);
}

// Gamma((nu + 1)/2) / (Gamma(nu/2) sqrt(nu pi)) (1 + t^2/nu)^(-(nu + 1)/2), with the gamma ratio
// taken one step up, Gamma((nu + 3)/2) / Gamma((nu + 2)/2) times nu / (nu + 1), which keeps
// small nu away from the poles of the reduction.
Errors fiDStudent(const zqreal *nu, const zqreal *t, zqreal *out) {
  const zqreal n = *nu;
  if (!Lt(ZQ_0, n)) return ERInvalidInput;
  if (Le(ZQ_1000, n) || zqIsInf(&n)) return fiDNorm(t, &ZQ_0, &ZQ_1, out);
  const zqreal n1 = Add(n, ZQ_1);
  const zqreal ratio = Div(Mul(GammaOf(Half(Add(n, ZQ_3))), n), Mul(GammaOf(Half(Add(n, ZQ_2))), n1));
  const zqreal base = Add(ZQ_1, Div(Mul(*t, *t), n));
  const zqreal power = Pow(base, Neg(Half(n1)));
  return PutE(out, Div(Mul(ratio, power), Sqrt(Mul(n, ZQ_PI))), ERNone);
}

Errors fiInvStudent(const zqreal *nu, const zqreal *p, zqreal *out) {
  const zqreal n = *nu, pv = *p;
  if (!Le(ZQ_1, n) || zqIsInf(&n) || !Le(ZQ_0, pv) || !Le(pv, ZQ_1)) return Invalid(out);
  if (Eq(pv, ZQ_p5)) return PutE(out, ZQ_0, ERNone);
  const zqreal half = Half(n);
  if (Lt(ZQ_0p25, pv) && Lt(pv, ZQ_0p75)) {
    const zqreal z = InvBeta(ZQ_p5, half, Abs(Sub(ZQ_1, Twice(pv))));
    const zqreal t = Sqrt(Div(Mul(n, z), Sub(ZQ_1, z)));
    return PutE(out, Lt(pv, ZQ_p5) ? Neg(t) : t, ERNone);
  }
  const bool lower = Le(pv, ZQ_0p25);
  const zqreal z = InvBeta(half, ZQ_p5, Twice(lower ? pv : Sub(ZQ_1, pv)));
  const zqreal t = Sqrt(Sub(Div(n, z), n));
  return PutE(out, lower ? Neg(t) : t, ERNone);
}
