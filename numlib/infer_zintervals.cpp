// Z confidence intervals for means and proportions.
#include "numlib/infer_internal.h"
#include "numlib/infer_intervals.h"

using namespace statx;
using namespace inferx;

namespace {

// z* in slot 0 and the bounds estimate +- z*·se in slots 1 (upper) and 2 (lower).
Errors ZInterval(const zqreal &estimate, const zqreal &se, const zqreal *C, zqreal *result, Errors err) {
  // z* must be in slot 0 before the half-width is formed from it. C = 0.95 gives z* = 1.96.
  const Errors code = ConfToZValue(C, &result[0]);
  Errors boundErr = ERNone;
  const zqreal d = Mul(result[0], se, boundErr);
  result[1] = Add(estimate, d, boundErr);
  result[2] = Sub(estimate, d, boundErr);
  // An inexact result in the caller's arithmetic is dropped, so ordinary rounding is not reported;
  // a higher code competes with that of the quantile.
  return MaxErr(code, err > ERInexact ? err : ERNone);
}

}  // namespace

Errors sInf_ConfZ1mean(const zqreal *mean, const zqreal *n, const zqreal *sigma, const zqreal *C, zqreal result[4]) {
  if (InvalidSampSize(n, false) || !Positive(*sigma) || InvalidProbConf(C)) return ERInvalidInput;
  Errors err = ERNone;
  // With sigma = 15 and n = 36 the standard error is 2.5, so at C = 0.95 the bounds lie 4.9 either
  // side of the mean.
  const zqreal se = Div(*sigma, Sqrt(*n, err), err);
  result[3] = se;
  return ZInterval(*mean, se, C, result, err);
}

Errors sInf_ConfZ2mean(const zqreal *mean1, const zqreal *mean2, const zqreal *n1, const zqreal *n2,
                       const zqreal *sigma1, const zqreal *sigma2, const zqreal *C, zqreal result[5]) {
  if (InvalidSampSize(n1, false) || InvalidSampSize(n2, false) || !Positive(*sigma1) || !Positive(*sigma2) ||
      InvalidProbConf(C))
    return ERInvalidInput;
  Errors err = ERNone;
  const zqreal d = Sub(*mean1, *mean2, err);
  // The variances of the two means add, even though the means are subtracted: sigmas 3 and 4 with
  // sizes 9 and 16 give sqrt(1 + 1) = 1.41.
  const zqreal se = Sqrt(Add(Div(Square(*sigma1, err), *n1, err), Div(Square(*sigma2, err), *n2, err), err), err);
  result[3] = d;
  result[4] = se;
  return ZInterval(d, se, C, result, err);
}

Errors sInf_ConfZ1prop(const zqreal *x, const zqreal *n, const zqreal *C, zqreal result[5]) {
  if (InvalidSampSize(n, false) || InvalidSuccesses(x, n) || InvalidProbConf(C)) return ERInvalidInput;
  Errors err = ERNone;
  const zqreal p = Div(*x, *n, err);
  // An interval has no hypothesised proportion, so the error comes from the observed p;
  // sInf_HypZ1prop uses p0 instead.
  const zqreal se = ProportionError(p, *n, err);
  result[3] = p;
  result[4] = se;
  return ZInterval(p, se, C, result, err);
}

Errors sInf_ConfZ2prop(const zqreal *x1, const zqreal *x2, const zqreal *n1, const zqreal *n2, const zqreal *C,
                       zqreal result[7]) {
  if (InvalidSampSize(n1, false) || InvalidSampSize(n2, false) || InvalidSuccesses(x1, n1) ||
      InvalidSuccesses(x2, n2) || InvalidProbConf(C))
    return ERInvalidInput;
  Errors err = ERNone;
  const zqreal p1 = Div(*x1, *n1, err), p2 = Div(*x2, *n2, err);
  const zqreal d = Sub(p1, p2, err);
  // Each sample keeps its own proportion here, since an interval does not assume that the two are
  // equal as the test in sInf_HypZ2prop does.
  const zqreal se = ProportionDifferenceError(p1, *n1, p2, *n2, err);
  result[3] = p1;
  result[4] = p2;
  result[5] = d;
  result[6] = se;
  const Errors code = ZInterval(d, se, C, result, err);
  // A failed computation takes precedence over the range check, which would otherwise compare
  // unusable bounds.
  if (code > ERInexact) return code;
  // A difference of proportions lies between -1 and 1, and both bounds must be strictly inside.
  // With 9 of 10 against 1 of 10 at C = 0.95 the upper bound is 0.8 + 1.96 * 0.134 = 1.06, so the
  // range code is returned with the result slots already filled.
  const bool outside =
      !fLT(&result[1], &ZQ_1) || !fLT(&ZQ_N1, &result[2]) || !fLT(&ZQ_N1, &result[1]) || !fLT(&result[2], &ZQ_1);
  return outside ? ERProbabilityRange : code;
}
