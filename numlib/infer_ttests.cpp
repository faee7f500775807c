// T tests on one or two means.
#include "numlib/infer_internal.h"
#include "numlib/infer_tests.h"

using namespace statx;
using namespace inferx;

namespace {

// Decision, t, P, df, critical t and the critical values around centre; the larger of the quantile
// code and the code of a failed arithmetic step.
Errors TCore(const zqreal &t, const zqreal &df, const zqreal &centre, const zqreal &se, const zqreal *alpha,
             InferAltHypoth alt, zqreal result[9], Errors err) {
  result[1] = t;
  result[4] = df;
  const Errors code = HypTCalc(&df, &t, alpha, alt, &result[3], &result[5], &result[0]);
  Errors pairErr = ERNone;
  CriticalPair(centre, result[5], se, alt == AltNotEqual, &result[6], &result[7], pairErr);
  result[8] = ZQ_1;
  return MaxErr(code, err > ERInexact ? err : ERNone);
}

}  // namespace

Errors sInf_HypT1mean(const zqreal *mean, const zqreal *s, const zqreal *n, const zqreal *mu0, const zqreal *alpha,
                      InferAltHypoth alt, zqreal result[9]) {
  if (InvalidSampSize(n, true) || !Positive(*s) || InvalidProbConf(alpha) || InvalidAlt(alt)) return ERInvalidInput;
  Errors err = ERNone;
  const zqreal df = Sub(*n, ZQ_1, err);
  const zqreal se = Div(*s, Sqrt(*n, err), err);
  const zqreal t = Div(Sub(*mean, *mu0, err), se, err);
  result[2] = *mean;
  return TCore(t, df, *mu0, se, alpha, alt, result, err);
}

Errors sInf_HypT2mean(const zqreal *mean1, const zqreal *mean2, const zqreal *s1, const zqreal *s2, const zqreal *n1,
                      const zqreal *n2, const zqreal *alpha, bool pooled, InferAltHypoth alt, zqreal result[9]) {
  if (InvalidSampSize(n1, true) || InvalidSampSize(n2, true) || !Positive(*s1) || !Positive(*s2) ||
      InvalidProbConf(alpha) || InvalidAlt(alt))
    return ERInvalidInput;
  Errors err = ERNone;
  zqreal se = ZQ_0, df = ZQ_0;
  TwoMeanError(*s1, *s2, *n1, *n2, pooled, &se, &df, err);
  const zqreal d = Sub(*mean1, *mean2, err);
  const zqreal t = Div(d, se, err);
  result[2] = d;
  // The critical differences lie around the null difference 0, where the test rejects.
  return TCore(t, df, ZQ_0, se, alpha, alt, result, err);
}
