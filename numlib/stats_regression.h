// Two-variable regressions: the linear fit and the five models that become linear after taking
// logarithms or reciprocals, polynomial fits of order 2 to 4, the logistic and sinusoidal fits, and
// the median-median line.
//
// Data come through the accessors of stats_types.h. Output pointers may be null; outputs that may
// stay uncomputed are set to not-a-number first. Fitted coefficients are rounded to 12 digits.
#pragma once

#include "decimal/transcendental.h"
#include "decimal/zqreal.h"
#include "numlib/stats_types.h"

// The fit of model mode (0 to 5, and 11 as a linear fit): slope m and intercept b in the model's
// terms (for the exponential and power models b is the factor in front, for the exponent model m is
// the base), the correlation r and r^2 of the linearised data, and the sample and population
// covariances. The linearising transforms: logarithmic (ln x, y); exponential and exponent
// (x, ln y); inverse (1/x, y); power and any other model (ln x, ln y).
// Returns 32 for fewer than 2 points, or for slope and intercept of data without spread in x;
// 61 for a negative frequency.
Errors sRegression(const void *data, const void *context, unsigned count, TStatGet get, TStatFreq freq, STRegMode mode,
                   zqreal *slope, zqreal *intercept, zqreal *r, zqreal *r2, zqreal *covSample, zqreal *covPopulation);

// Least-squares polynomial of order *order (2 to 4): the fit of sRegressionPolyCentred expanded
// into the powers of x. coefs receives *order + 1 coefficients, ascending: coefs[i] multiplies x^i.
// work must hold (*order + 2)^2 reals. When the data cannot fix a term (too few distinct x), the
// order is lowered through *order; 26 when not even order 2 can be fitted. r2 receives the
// coefficient of determination of the fit. 32 when *order < 2 or *order >= count, 24 above 4.
// Frequencies are not used.
Errors sRegressionPoly(const void *data, const void *context, unsigned count, TStatGet get, TStatFreq freq,
                       zqreal *coefs, int *order, zqreal *work, zqreal *r2);

inline constexpr int MaxPolyOrder = 4;

// A least-squares polynomial kept in the terms it was fitted in: orthogonal polynomials p(j) of
// t = (x - centre) / scale with p(0) = 1, p(1) = t - alpha(0) and
// p(j + 1) = (t - alpha(j)) * p(j) - beta(j) * p(j - 1); the fit is the sum of b(j) * p(j). At
// working precision it predicts to full accuracy where the expanded powers of x cancel (x far
// from 0).
struct TPolyFitCentred {
  int order;
  zqreal centre, scale;
  zqreal alpha[MaxPolyOrder + 1], beta[MaxPolyOrder + 1], b[MaxPolyOrder + 1];
};

// The fit of order *order (2 to 4), lowered through *order as sRegressionPoly does (to 2 when that
// fails too); the same codes.
Errors sRegressionPolyCentred(const void *data, const void *context, unsigned count, TStatGet get, int *order,
                              TPolyFitCentred *fit);

// The fitted value at x, rounded to 12 digits.
Errors sPredictYPolyCentred(const TPolyFitCentred *fit, const zqreal *x, zqreal *y);

// Logistic fit y = L / (1 + a*e^(-b*x)): coefs receives {L, a, b}. The points are sorted by x
// through swap. A search for the rate through the end points gives the start of a damped
// least-squares refinement. 32 for fewer than 4 points, 38 when memory runs out. Frequencies are
// not used.
Errors sRegressionLogistic(void *data, const void *context, unsigned count, TStatGet get, TStatFreq freq,
                           TStatSwap swap, zqreal *coefs);

// Sinusoidal fit y = a*sin(b*x + c) + d in the angle mode: coefs receives {a, b, c, d}. The points
// are sorted by x through swap. Amplitude, midline, period and phase are estimated from the data
// and refined by Gauss-Newton steps. 32 for fewer than 4 points, 38 when memory runs out, otherwise
// the code of a failed matrix step. Frequencies are not used.
Errors sRegressionTrig(void *data, const void *context, unsigned count, TStatGet get, TStatFreq freq, TStatSwap swap,
                       zqreal *coefs, TAngleMode angle);

// Median-median line: the points are sorted by x and split in three groups; the line goes through
// the group medians. Outputs as sRegression; only slope and intercept are computed, the others
// become not-a-number. 32 for fewer than 3 points; equal x medians of the outer groups give the
// code of the division.
Errors sRegressionMedMed(void *data, const void *context, unsigned count, TStatGet get, TStatFreq freq, TStatSwap swap,
                         zqreal *slope, zqreal *intercept, zqreal *r, zqreal *r2, zqreal *covSample,
                         zqreal *covPopulation);
