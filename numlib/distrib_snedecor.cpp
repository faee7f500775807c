// Snedecor's F distribution through the incomplete beta function.
#include "numlib/distrib_internal.h"

using namespace distrib;

namespace {

bool ValidDegrees(const zqreal &nu) { return IsInteger(nu) && Le(ZQ_1, nu); }

// w = nu2 / (nu2 + nu1 x), the incomplete-beta argument of P(F > x) = I_w(nu2/2, nu1/2).
zqreal BetaArgument(const zqreal &nu1, const zqreal &nu2, const zqreal &x) {
  return Div(nu2, Add(nu2, Mul(nu1, x)));
}

}  // namespace

Errors fiFSnedecor(const zqreal *nu1, const zqreal *nu2, const zqreal *x, zqreal *out) {
  if (!ValidDegrees(*nu1) || !ValidDegrees(*nu2) || !Le(ZQ_0, *x)) return Invalid(out);
  zqreal t{};
  bool complemented = false;
  const Errors e = IBetaFlagged(Half(*nu2), Half(*nu1), BetaArgument(*nu1, *nu2, *x), t, complemented);
  return PutE(out, complemented ? t : Round12(Sub(ZQ_1, t)), e);
}

Errors fiPSnedecor(const zqreal *nu1, const zqreal *nu2, const zqreal *x, zqreal *out) {
  if (!ValidDegrees(*nu1) || !ValidDegrees(*nu2) || !Lt(ZQ_0, *x)) return Invalid(out);
  const zqreal a = Half(*nu2), b = Half(*nu1), w = BetaArgument(*nu1, *nu2, *x);
  return fiIBeta(&a, &b, &w, out);
}

// At x = 0 the factor x^(c - 1) is 1 when c = 1 (two degrees of freedom in the numerator).
Errors fiDSnedecor(const zqreal *nu1, const zqreal *nu2, const zqreal *x, zqreal *out) {
  if (!ValidDegrees(*nu1) || !ValidDegrees(*nu2) || !Le(ZQ_0, *x)) return Invalid(out);
  const zqreal c = Half(*nu1), d = Half(*nu2), r = Div(*nu1, *nu2);
  const zqreal cd = Add(c, d);
  zqreal e = Sub(Sub(LnGammaOf(cd), LnGammaOf(c)), LnGammaOf(d));
  e = Add(e, Mul(c, Ln(r)));
  if (!Eq(c, ZQ_1)) e = Add(e, Mul(Sub(c, ZQ_1), Ln(*x)));
  e = Sub(e, Mul(cd, Ln(Add(ZQ_1, Mul(r, *x)))));
  return PutE(out, Round12(Exp(e)), ERNone);
}

Errors fiInvSnedecor(const zqreal *nu1, const zqreal *nu2, const zqreal *p, zqreal *out) {
  zqreal a = *nu1, b = *nu2, q = *p;
  return fiInvSnedecor_LOWRAM(&a, &b, &q, out);
}

Errors fiInvSnedecor_LOWRAM(zqreal *nu1, zqreal *nu2, zqreal *p, zqreal *out) {
  if (!ValidDegrees(*nu1) || !ValidDegrees(*nu2) || !Le(ZQ_0, *p) || !Le(*p, ZQ_1)) return Invalid(out);
  const zqreal w = InvBeta(Half(*nu2), Half(*nu1), Sub(ZQ_1, *p));
  Put(nu1, Half(Mul(*nu1, w)));
  Put(p, Half(Mul(*nu2, Sub(ZQ_1, w))));
  Put(nu2, Half(*nu2));
  return PutE(out, Div(*p, *nu1), ERNone);
}
