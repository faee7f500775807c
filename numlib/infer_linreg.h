// The linear-regression T test, its intervals, and the interval of a mean response or a
// prediction.
#pragma once

#include "decimal/zqreal.h"
#include "numlib/infer_common.h"
#include "numlib/stats_types.h"

// T test of the slope of the least-squares line through n points (frequencies, when given, weight
// the fit). Outputs (each may be null): slope, intercept, r and r^2 (rounded), t = slope / SE of the
// slope, its P value for the alternative, df = n - 2, the standard error s of the line, the
// standard errors of slope and intercept, and Sxx, the sum of squared deviations of x. Returns 24
// for an unknown alternative, the code of the regression (32 for fewer than 2 points) or that of
// the distribution; points exactly on a line give s = 0 and an infinite t.
Errors sLinRegTTest(const void *data, const void *context, unsigned n, TStatGet get, TStatFreq freq, InferAltHypoth alt,
                    zqreal *slope, zqreal *intercept, zqreal *r, zqreal *r2, zqreal *t, zqreal *P, zqreal *df,
                    zqreal *s, zqreal *seSlope, zqreal *seIntercept, zqreal *sxx);

// Confidence intervals of slope and intercept at level C: t* and the bounds, lower first.
Errors sLinRegTTestIntervals(const zqreal *slope, const zqreal *intercept, const zqreal *seSlope,
                             const zqreal *seIntercept, const zqreal *df, const zqreal *C, zqreal *tStar,
                             zqreal *slopeLower, zqreal *slopeUpper, zqreal *interceptLower, zqreal *interceptUpper);

// The fitted value at x0 with the confidence interval of the mean response, or with prediction set
// the prediction interval of a new observation, from the fit's slope, intercept, s and Sxx.
Errors sLinRegTMeanResp(const void *data, const void *context, unsigned n, TStatGet get, TStatFreq freq,
                        bool prediction, const zqreal *slope, const zqreal *intercept, const zqreal *s,
                        const zqreal *sxx, const zqreal *x0, const zqreal *C, zqreal *yHat, zqreal *se, zqreal *tStar,
                        zqreal *lower, zqreal *upper);
