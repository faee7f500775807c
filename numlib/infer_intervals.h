// Z and T confidence intervals for one or two means and Z intervals for one or two proportions.
//
// Each interval validates its inputs like the matching test, with the confidence level C in place
// of alpha (0 < C < 1), and returns 24 with the result array untouched when one fails. The critical
// value is the two-sided one for C, as a positive number; the bounds are the estimate plus and
// minus it times the standard error. Results stay at working precision; the code is that of the
// critical value, or the larger code of a failed arithmetic step.
#pragma once

#include "decimal/zqreal.h"

// Result slots: z*, upper bound, lower bound, sigma/sqrt(n).
Errors sInf_ConfZ1mean(const zqreal *mean, const zqreal *n, const zqreal *sigma, const zqreal *C, zqreal result[4]);
// z*, upper bound, lower bound, mean1 - mean2, standard error.
Errors sInf_ConfZ2mean(const zqreal *mean1, const zqreal *mean2, const zqreal *n1, const zqreal *n2,
                       const zqreal *sigma1, const zqreal *sigma2, const zqreal *C, zqreal result[5]);
// z*, upper bound, lower bound, p^ = x/n, standard error.
Errors sInf_ConfZ1prop(const zqreal *x, const zqreal *n, const zqreal *C, zqreal result[5]);
// z*, upper bound, lower bound, p^1, p^2, p^1 - p^2, standard error. 59, with the array filled,
// when a bound is at or beyond -1 or 1.
Errors sInf_ConfZ2prop(const zqreal *x1, const zqreal *x2, const zqreal *n1, const zqreal *n2, const zqreal *C,
                       zqreal result[7]);
// degrees of freedom, t*, upper bound, lower bound, 1. n must be whole and positive.
Errors sInf_ConfT1mean(const zqreal *mean, const zqreal *s, const zqreal *n, const zqreal *C, zqreal result[5]);
// degrees of freedom, t*, upper bound, lower bound, mean1 - mean2, 1; pooled as sInf_HypT2mean.
Errors sInf_ConfT2mean(const zqreal *mean1, const zqreal *mean2, const zqreal *s1, const zqreal *s2, const zqreal *n1,
                       const zqreal *n2, const zqreal *C, bool pooled, zqreal result[6]);
