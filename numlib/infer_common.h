// The common core of the hypothesis tests and confidence intervals.
#pragma once

#include "decimal/zqreal.h"

// The alternative hypothesis of a test.
enum InferAltHypoth : int {
  AltLess = 0,      // mu < mu0, lower-tailed
  AltGreater = 1,   // mu > mu0, upper-tailed
  AltNotEqual = 2,  // mu != mu0, two-sided
};

// P value, critical value and decision of a Z test on statistic z at significance alpha. The
// decision is 1 when P >= alpha (the null hypothesis is kept) and 0 otherwise. The critical value
// is the normal quantile of alpha (lower-tailed), 1 - alpha (upper-tailed) or alpha/2 (two-sided).
// Returns the code of the quantile; 24 for an unknown alternative. Outputs may be null.
Errors HypZCalc(const zqreal *z, const zqreal *alpha, InferAltHypoth alt, zqreal *P, zqreal *critical,
                zqreal *decision);
// The same for a T test with df degrees of freedom.
Errors HypTCalc(const zqreal *df, const zqreal *t, const zqreal *alpha, InferAltHypoth alt, zqreal *P, zqreal *critical,
                zqreal *decision);

// True when p <= 0 or p >= 1 (or p is not a number).
bool InvalidProbConf(const zqreal *p);
// True when n is not a whole number or n <= 0 (n <= 1 with atLeastTwo).
bool InvalidSampSize(const zqreal *n, bool atLeastTwo);

// Rounds count values to 12 digits, the code e taking part in each rounding; returns the larger of
// e and the rounding codes.
Errors RealArray_L(Errors e, zqreal *array, int count);

// The two-sided critical value |z| of the standard normal distribution for confidence C.
Errors ConfToZValue(const zqreal *C, zqreal *z);
