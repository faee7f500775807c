// T confidence intervals for one or two means.
#include "numlib/distrib.h"
#include "numlib/infer_internal.h"
#include "numlib/infer_intervals.h"

using namespace statx;
using namespace inferx;

namespace {

// df in slot 0, t* in slot 1, the bounds estimate +- t*·se in slots 2 (upper) and 3 (lower).
Errors TInterval(const zqreal &estimate, const zqreal &se, const zqreal &df, const zqreal *C, zqreal *result,
                 Errors err) {
  // Errors from the bounds stay in boundErr and do not reach the return value, which reports the
  // quantile and the arithmetic the caller did beforehand.
  Errors boundErr = ERNone;
  zqreal half = ZQ_0, q = ZQ_0;
  // C is a fraction, and 1 - C is split evenly between the two tails: C = 0.95 asks for the
  // quantile at 0.025. Abs then makes t* positive whichever tail the quantile comes from.
  const zqreal tail = Sub(ZQ_1, *C, boundErr);
  fidiv2(&tail, &half);
  const Errors code = fiInvStudent(&df, &half, &q);
  result[0] = df;
  result[1] = Abs(q);
  const zqreal d = Mul(result[1], se, boundErr);
  result[2] = Add(estimate, d, boundErr);
  result[3] = Sub(estimate, d, boundErr);
  return MaxErr(code, err > ERInexact ? err : ERNone);
}

}  // namespace

Errors sInf_ConfT1mean(const zqreal *mean, const zqreal *s, const zqreal *n, const zqreal *C, zqreal result[5]) {
  if (InvalidSampSize(n, false) || !Positive(*s) || InvalidProbConf(C)) return ERInvalidInput;
  Errors err = ERNone;
  const zqreal se = Div(*s, Sqrt(*n, err), err);
  // TInterval fills slots 0 to 3, so the constant last slot is set here.
  result[4] = ZQ_1;
  return TInterval(*mean, se, Sub(*n, ZQ_1, err), C, result, err);
}

Errors sInf_ConfT2mean(const zqreal *mean1, const zqreal *mean2, const zqreal *s1, const zqreal *s2, const zqreal *n1,
                       const zqreal *n2, const zqreal *C, bool pooled, zqreal result[6]) {
  if (InvalidSampSize(n1, true) || InvalidSampSize(n2, true) || !Positive(*s1) || !Positive(*s2) || InvalidProbConf(C))
    return ERInvalidInput;
  Errors err = ERNone;
  zqreal se = ZQ_0, df = ZQ_0;
  // The pooled flag decides both se and df, so the two must come from the same call.
  TwoMeanError(*s1, *s2, *n1, *n2, pooled, &se, &df, err);
  const zqreal d = Sub(*mean1, *mean2, err);
  result[4] = d;
  result[5] = ZQ_1;
  return TInterval(d, se, df, C, result, err);
}
