// Helpers shared by the hypothesis tests and confidence intervals.
#pragma once

#include "numlib/infer_common.h"
#include "numlib/stats_internal.h"

namespace inferx {

inline bool InvalidAlt(InferAltHypoth alt) { return alt < AltLess || alt > AltNotEqual; }

// A count of successes: whole, not negative and at most n.
inline bool InvalidSuccesses(const zqreal *x, const zqreal *n) {
  return !zqIsFinite(x) || !fiInteger(x) || zqIsNeg(x) || fLT(n, x);
}

// p (1 - p) / n, the variance of a sample proportion, and its square root.
inline zqreal ProportionVariance(const zqreal &p, const zqreal &n, Errors &err) {
  using namespace statx;
  return Div(Mul(p, Sub(ZQ_1, p, err), err), n, err);
}
inline zqreal ProportionError(const zqreal &p, const zqreal &n, Errors &err) {
  return statx::Sqrt(ProportionVariance(p, n, err), err);
}

// sqrt(p1 (1 - p1) / n1 + p2 (1 - p2) / n2), the standard error of a difference of proportions.
inline zqreal ProportionDifferenceError(const zqreal &p1, const zqreal &n1, const zqreal &p2, const zqreal &n2,
                                        Errors &err) {
  using namespace statx;
  return Sqrt(Add(ProportionVariance(p1, n1, err), ProportionVariance(p2, n2, err), err), err);
}

// Standard error and degrees of freedom of the difference of two sample means: pooled, or
// separate variances with the Welch degrees of freedom.
void TwoMeanError(const zqreal &s1, const zqreal &s2, const zqreal &n1, const zqreal &n2, bool pooled, zqreal *se,
                  zqreal *df, Errors &err);

// The critical values c*se either side of a centre: centre + c*se, then centre - c*se for a
// two-sided test or centre + c*se again.
inline void CriticalPair(const zqreal &centre, const zqreal &c, const zqreal &se, bool twoSided, zqreal *first,
                         zqreal *second, Errors &err) {
  using namespace statx;
  const zqreal d = Mul(c, se, err);
  *first = Add(centre, d, err);
  *second = twoSided ? Sub(centre, d, err) : *first;
}

}  // namespace inferx
