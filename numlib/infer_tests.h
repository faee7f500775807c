// Z and T hypothesis tests on one or two means and Z tests on one or two proportions.
//
// Each test validates its inputs (sample sizes whole and positive, more than 1 for the T tests;
// deviations positive; 0 < alpha < 1; successes whole and within the trials; 0 < p0 < 1) and
// returns 24, with the result array untouched, when one fails. Otherwise it fills its result array
// at working precision (callers round it with RealArray_L) and returns the code of the critical
// value, or the larger code of a failed arithmetic step. The decision slot holds 1 when P >= alpha.
#pragma once

#include "decimal/zqreal.h"
#include "numlib/infer_common.h"

// Result slots: decision, Z, sample mean, P, critical Z, critical mean 1, critical mean 2, sigma/sqrt(n).
Errors sInf_HypZ1mean(const zqreal *mean, const zqreal *n, const zqreal *mu0, const zqreal *sigma, const zqreal *alpha,
                      InferAltHypoth alt, zqreal result[8]);
// decision, Z, mean1 - mean2, P, critical Z, critical difference 1, critical difference 2, 1.
Errors sInf_HypZ2mean(const zqreal *mean1, const zqreal *mean2, const zqreal *n1, const zqreal *n2,
                      const zqreal *sigma1, const zqreal *sigma2, const zqreal *alpha, InferAltHypoth alt,
                      zqreal result[8]);
// decision, Z, p^, P, critical Z, critical p^ 1, critical p^ 2, sqrt(p0 (1 - p0) / n).
Errors sInf_HypZ1prop(const zqreal *x, const zqreal *n, const zqreal *p0, const zqreal *alpha, InferAltHypoth alt,
                      zqreal result[8]);
// decision, Z, p^1 - p^2, p^1, p^2, P, critical Z, critical difference 1, critical difference 2, 1.
Errors sInf_HypZ2prop(const zqreal *x1, const zqreal *x2, const zqreal *n1, const zqreal *n2, const zqreal *alpha,
                      InferAltHypoth alt, zqreal result[10]);
// decision, t, sample mean, P, degrees of freedom, critical t, critical mean 1, critical mean 2, 1.
Errors sInf_HypT1mean(const zqreal *mean, const zqreal *s, const zqreal *n, const zqreal *mu0, const zqreal *alpha,
                      InferAltHypoth alt, zqreal result[9]);
// decision, t, mean1 - mean2, P, degrees of freedom, critical t, critical difference 1, critical
// difference 2, 1. Pooled: one variance estimate with n1 + n2 - 2 degrees of freedom; otherwise the
// separate variances with the (not whole) Welch degrees of freedom.
Errors sInf_HypT2mean(const zqreal *mean1, const zqreal *mean2, const zqreal *s1, const zqreal *s2, const zqreal *n1,
                      const zqreal *n2, const zqreal *alpha, bool pooled, InferAltHypoth alt, zqreal result[9]);
