// Snedecor's F distribution through the incomplete beta function.
#include "numlib/distrib_internal.h"
#include "numlib/distrib_wide.h"

using namespace distrib;

namespace {

bool ValidDegrees(const zqreal &nu) { return IsInteger(nu) && Le(ZQ_1, nu); }

// One tail of F at x at working precision: P(F > x) = I_w(nu2/2, nu1/2) with
// w = nu2 / (nu2 + nu1 x), or P(F <= x) = I_v(nu1/2, nu2/2) with v = nu1 x / (nu2 + nu1 x) = 1 - w.
// Both arguments are formed directly, and the one below its mean is handed to the incomplete beta
// with the other as its complement: 1 - w taken by subtraction keeps few digits when w is near 1
// (a large nu2). An upper tail that comes out as 1 minus a complement stays below
// 1.
Errors TailWorking(const zqreal &nu1, const zqreal &nu2, const zqreal &x, bool upper, zqreal &r) {
  const zqreal c = Half(nu1), d = Half(nu2), s = Add(nu2, Mul(nu1, x));
  const zqreal v = Div(Mul(nu1, x), s), w = Div(nu2, s);
  const bool byLower = Le(Mul(v, Add(c, d)), c);
  bool complemented = false;
  // v, w and their logarithms from the exact nu1 x and nu2 + nu1 x, for an x whose logarithm is
  // finite and within the working range only (at x = 0 it would be taken of zero).
  const bool exact = zqIsFinite(&x) && !IsZero(x) && x.exp > -250 && x.exp < 250;
  TBetaArgument lowerLogs{}, upperLogs{};
  if (exact) {
    const TDD n1x = Wide(nu1) * Wide(x), ws = Wide(nu2) + n1x, lnS = dd::Ln(ws);
    lowerLogs = {n1x / ws, Wide(nu2) / ws, dd::Ln(n1x) - lnS, LnWide(nu2) - lnS};
    upperLogs = {lowerLogs.xc, lowerLogs.x, lowerLogs.lnXc, lowerLogs.lnX};
  }
  const Errors e = byLower ? IBetaFlagged(c, d, v, w, r, complemented, exact ? &lowerLogs : nullptr)
                           : IBetaFlagged(d, c, w, v, r, complemented, exact ? &upperLogs : nullptr);
  if (e > ERInexact) return e;
  // r is the lower tail when it came by the lower argument, or by the upper one complemented.
  if (upper == (byLower == complemented)) return e;
  if (upper && !Lt(ZQ_MachEp, r)) r = ZQ_MachEp;
  r = Sub(ZQ_1, r);
  return e;
}

Errors Tail(const zqreal &nu1, const zqreal &nu2, const zqreal &x, bool upper, zqreal *out) {
  zqreal r{};
  const Errors e = TailWorking(nu1, nu2, x, upper, r);
  return StoreE(out, e > ERInexact ? r : Round(r), e);
}

// Newton's steps on ln P(F > x) = ln q (upper) or ln P(F <= x) = ln q from x > 0, measured on the
// tail itself: the incomplete-beta quantile behind x solves for 1 - q when its root lies high,
// which keeps only the digits of q that 1 - q does. The logarithms make the steps safe on tails
// that fall off exponentially.
zqreal RefineInTail(const zqreal &nu1, const zqreal &nu2, const zqreal &q, bool upper, zqreal x) {
  constexpr zqreal kStepTolerance = ZQLit("1E-14");
  const zqreal lnq = Ln(q);
  for (int i = 0; i < 30; ++i) {
    zqreal tail{}, density{};
    if (TailWorking(nu1, nu2, x, upper, tail) > ERInexact || !Lt(ZQ_0, tail)) break;
    fiDSnedecor(&nu1, &nu2, &x, &density);
    if (!Lt(ZQ_0, density)) break;
    zqreal step = Div(Mul(Sub(Ln(tail), lnq), tail), density);
    if (!upper) step = Neg(step);
    zqreal next = Add(x, step);
    // A step beyond 0 goes halfway to it instead.
    if (!Lt(ZQ_0, next)) next = Half(x);
    if (!zqIsFinite(&next)) break;
    step = Sub(next, x);
    x = next;
    if (MagLt(Div(step, x), kStepTolerance)) break;
  }
  return x;
}

}  // namespace

Errors fiFSnedecor(const zqreal *nu1, const zqreal *nu2, const zqreal *x, zqreal *out) {
  if (!ValidDegrees(*nu1) || !ValidDegrees(*nu2) || !Le(ZQ_0, *x)) return Invalid(out);
  return Tail(*nu1, *nu2, *x, false, out);
}

Errors fiPSnedecor(const zqreal *nu1, const zqreal *nu2, const zqreal *x, zqreal *out) {
  if (!ValidDegrees(*nu1) || !ValidDegrees(*nu2) || !Lt(ZQ_0, *x)) return Invalid(out);
  return Tail(*nu1, *nu2, *x, true, out);
}

// At x = 0 the factor x^(c - 1) is 1 when c = 1 (two degrees of freedom in the numerator).
Errors fiDSnedecor(const zqreal *nu1, const zqreal *nu2, const zqreal *x, zqreal *out) {
  if (!ValidDegrees(*nu1) || !ValidDegrees(*nu2) || !Le(ZQ_0, *x)) return Invalid(out);
  // One exponential of a double-double sum, the ratio nu1 / nu2 and 1 + nu1 x / nu2 taken as
  // differences of exact logarithms.
  const zqreal c = Half(*nu1), d = Half(*nu2);
  const TDD wc = Wide(c), wd = Wide(d), ln2 = LnWide(*nu2);
  TDD e = LnGammaRatioWide(c, d) + wc * (LnWide(*nu1) - ln2);
  if (!Eq(c, ZQ_1)) e = e + (wc - Wide(1)) * LnWide(*x);
  e = e - (wc + wd) * (dd::Ln(Wide(*nu2) + Wide(*nu1) * Wide(*x)) - ln2);
  return StoreE(out, Round(ExpWide(e)), ERNone);
}

Errors fiInvSnedecor(const zqreal *nu1, const zqreal *nu2, const zqreal *p, zqreal *out) {
  zqreal a = *nu1, b = *nu2, q = *p;
  return fiInvSnedecor_LOWRAM(&a, &b, &q, out);
}

// x = nu2 (1 - w) / (nu1 w) with I_w(nu2/2, nu1/2) = 1 - p. Below p = 1/2 the quantile is found
// on the lower tail instead, v = 1 - w with I_v(nu1/2, nu2/2) = p, so that neither 1 - p nor 1 - w
// is formed where it would cancel.
Errors fiInvSnedecor_LOWRAM(zqreal *nu1, zqreal *nu2, zqreal *p, zqreal *out) {
  if (!ValidDegrees(*nu1) || !ValidDegrees(*nu2) || !Le(ZQ_0, *p) || !Le(*p, ZQ_1)) return Invalid(out);
  const bool lower = Lt(*p, ZQ_p5);
  const zqreal q = lower ? *p : Sub(ZQ_1, *p);
  zqreal w, v;
  if (lower) {
    v = InvBeta(Half(*nu1), Half(*nu2), q);
    w = Sub(ZQ_1, v);
  } else {
    w = InvBeta(Half(*nu2), Half(*nu1), q);
    v = Sub(ZQ_1, w);
  }
  zqreal x = Div(Mul(*nu2, v), Mul(*nu1, w));
  if (Lt(ZQ_0, q) && Lt(ZQ_0, x) && zqIsFinite(&x)) {
    x = RefineInTail(*nu1, *nu2, q, !lower, x);
    // The records hold the halves of nu1 w and nu2 (1 - w) of the refined quantile.
    const zqreal s = Add(*nu2, Mul(*nu1, x));
    w = Div(*nu2, s);
    v = Div(Mul(*nu1, x), s);
  }
  Store(nu1, Half(Mul(*nu1, w)));
  Store(p, Half(Mul(*nu2, v)));
  Store(nu2, Half(*nu2));
  return StoreE(out, Lt(ZQ_0, q) ? x : Div(*p, *nu1), ERNone);
}
