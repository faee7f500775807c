// Z tests on one or two means and on one or two proportions.
#include "numlib/infer_internal.h"
#include "numlib/infer_tests.h"

using namespace statx;
using namespace inferx;

namespace {

// Decision, P and critical Z into their slots; the larger of the quantile code and err.
Errors ZCore(const zqreal &z, const zqreal *alpha, InferAltHypoth alt, zqreal *decision, zqreal *P, zqreal *critical,
             Errors err) {
  // HypZCalc writes through the three pointers, so callers can read the critical Z from their own
  // slot once this returns. The slot positions differ between tests, which is why they are passed
  // singly.
  return MaxErr(HypZCalc(&z, alpha, alt, P, critical, decision), err > ERInexact ? err : ERNone);
}

}  // namespace

Errors sInf_HypZ1mean(const zqreal *mean, const zqreal *n, const zqreal *mu0, const zqreal *sigma, const zqreal *alpha,
                      InferAltHypoth alt, zqreal result[8]) {
  // All checks come before the first write to result, which keeps the array untouched on invalid
  // input.
  if (InvalidSampSize(n, false) || !Positive(*sigma) || InvalidProbConf(alpha) || InvalidAlt(alt))
    return ERInvalidInput;
  Errors err = ERNone;
  const zqreal se = Div(*sigma, Sqrt(*n, err), err);
  // Sigma above zero and n of at least 1 keep the divisor positive. A mean of 103 against mu0 =
  // 100 with sigma = 15 and n = 25 gives 3 / 3 = 1.
  const zqreal z = Div(Sub(*mean, *mu0, err), se, err);
  result[1] = z;
  result[2] = *mean;
  result[7] = se;
  err = ZCore(z, alpha, alt, &result[0], &result[3], &result[4], err);
  // The critical values get their own error variable, so a failure there leaves the returned code
  // unchanged.
  Errors pairErr = ERNone;
  // This has to follow ZCore, which fills the critical Z in slot 4. The AltNotEqual comparison
  // tells CriticalPair whether the test is two-sided.
  CriticalPair(*mu0, result[4], se, alt == AltNotEqual, &result[5], &result[6], pairErr);
  return err;
}

Errors sInf_HypZ2mean(const zqreal *mean1, const zqreal *mean2, const zqreal *n1, const zqreal *n2,
                      const zqreal *sigma1, const zqreal *sigma2, const zqreal *alpha, InferAltHypoth alt,
                      zqreal result[8]) {
  if (InvalidSampSize(n1, false) || InvalidSampSize(n2, false) || !Positive(*sigma1) || !Positive(*sigma2) ||
      InvalidProbConf(alpha) || InvalidAlt(alt))
    return ERInvalidInput;
  Errors err = ERNone;
  const zqreal d = Sub(*mean1, *mean2, err);
  const zqreal se = Sqrt(Add(Div(Square(*sigma1, err), *n1, err), Div(Square(*sigma2, err), *n2, err), err), err);
  // The null difference is 0, so d is divided as it stands: d = 3 with sigmas 3 and 4 and sizes 9
  // and 16 gives 3 / 1.41 = 2.12.
  const zqreal z = Div(d, se, err);
  result[1] = z;
  result[2] = d;
  err = ZCore(z, alpha, alt, &result[0], &result[3], &result[4], err);
  Errors pairErr = ERNone;
  // The critical differences lie around the null difference 0, where the test rejects.
  CriticalPair(ZQ_0, result[4], se, alt == AltNotEqual, &result[5], &result[6], pairErr);
  result[7] = ZQ_1;
  return err;
}

Errors sInf_HypZ1prop(const zqreal *x, const zqreal *n, const zqreal *p0, const zqreal *alpha, InferAltHypoth alt,
                      zqreal result[8]) {
  // p0 must lie strictly between 0 and 1, because at either end se0 would be zero and z would have
  // no divisor.
  if (InvalidSampSize(n, false) || InvalidSuccesses(x, n) || InvalidProbConf(p0) || InvalidProbConf(alpha) ||
      InvalidAlt(alt))
    return ERInvalidInput;
  Errors err = ERNone;
  const zqreal p = Div(*x, *n, err);
  const zqreal se0 = ProportionError(*p0, *n, err);
  // For 60 successes in 100 trials and p0 = 0.5, se0 is 0.05 and z is 0.1 / 0.05 = 2.
  const zqreal z = Div(Sub(p, *p0, err), se0, err);
  result[1] = z;
  result[2] = p;
  result[7] = se0;
  err = ZCore(z, alpha, alt, &result[0], &result[3], &result[4], err);
  Errors pairErr = ERNone;
  // Under the null hypothesis the proportion's standard error is the one taken from p0.
  CriticalPair(*p0, result[4], se0, alt == AltNotEqual, &result[5], &result[6], pairErr);
  return err;
}

Errors sInf_HypZ2prop(const zqreal *x1, const zqreal *x2, const zqreal *n1, const zqreal *n2, const zqreal *alpha,
                      InferAltHypoth alt, zqreal result[10]) {
  if (InvalidSampSize(n1, false) || InvalidSampSize(n2, false) || InvalidSuccesses(x1, n1) ||
      InvalidSuccesses(x2, n2) || InvalidProbConf(alpha) || InvalidAlt(alt))
    return ERInvalidInput;
  Errors err = ERNone;
  const zqreal p1 = Div(*x1, *n1, err), p2 = Div(*x2, *n2, err);
  const zqreal d = Sub(p1, p2, err);
  // If the null hypothesis holds, both samples share one proportion, so successes and trials are
  // summed before dividing; averaging p1 and p2 would ignore unequal sizes.
  const zqreal pooled = Div(Add(*x1, *x2, err), Add(*n1, *n2, err), err);
  const zqreal sizes = Add(Div(ZQ_1, *n1, err), Div(ZQ_1, *n2, err), err);
  // For 30 of 100 against 20 of 100, pooled is 0.25 and the error is sqrt(0.25 * 0.75 * 0.02) =
  // 0.0612, so z = 0.1 / 0.0612 = 1.63.
  const zqreal pooledError = Sqrt(Mul(Mul(pooled, Sub(ZQ_1, pooled, err), err), sizes, err), err);
  const zqreal z = Div(d, pooledError, err);
  result[1] = z;
  result[2] = d;
  result[3] = p1;
  result[4] = p2;
  // Slots 3 and 4 hold the two proportions, which moves P to slot 5 and the critical Z to slot 6,
  // unlike the other Z tests.
  err = ZCore(z, alpha, alt, &result[0], &result[5], &result[6], err);
  Errors pairErr = ERNone;
  // Around the null difference 0 with the pooled error that z uses.
  CriticalPair(ZQ_0, result[6], pooledError, alt == AltNotEqual, &result[7], &result[8], pairErr);
  result[9] = ZQ_1;
  return err;
}
