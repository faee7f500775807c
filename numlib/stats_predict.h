// Predictions from fitted regression coefficients: the fitted y for an x, and the x for a y.
//
// Each routine sets its output to not-a-number first, stops at the first failing arithmetic step
// with its code, and rounds the result to 12 digits.
#pragma once

#include "decimal/rootfind.h"
#include "decimal/transcendental.h"
#include "decimal/zqreal.h"
#include "numlib/stats_types.h"

// The models 0 to 5 and 11 (linear) of sRegression with slope m and intercept b; 24 for other
// models. sPredictX leaves the x of the inverse model (0-5: m/(y - b)) at working precision.
Errors sPredictY(STRegMode mode, const zqreal *m, const zqreal *b, const zqreal *x, zqreal *y);
Errors sPredictX(STRegMode mode, const zqreal *m, const zqreal *b, const zqreal *y, zqreal *x);

// The polynomial of the given order with ascending coefficients (coefs[i] multiplies x^i), the
// layout sRegressionPoly produces. 24 for a negative order.
Errors sPredictYPoly(int order, const zqreal *coefs, const zqreal *x, zqreal *y);
// An x where that polynomial (rounded to 12 digits) equals y, searched by the root finder from the
// guess 0. cancel (may be null) is the finder's progress callback: it sees the trial points and
// the running count and stops the search by returning true; its data pointer belongs to this
// routine. Returns the finder's code (0 for a root); x stays not-a-number when the search was
// stopped (30) and otherwise receives the finder's best point. 24 for a negative order.
Errors sPredictXPoly(int order, const zqreal *coefs, const zqreal *y, zqreal *x, ZeroFinderProgress cancel);

// Logistic coefficients {L, a, b}: y = L/(1 + a*e^(-b*x)) and x = -ln((L/y - 1)/a)/b.
Errors sPredictYLogistic(const zqreal *coefs, const zqreal *x, zqreal *y);
Errors sPredictXLogistic(const zqreal *coefs, const zqreal *y, zqreal *x);

// Sinusoidal coefficients {a, b, c, d} in the angle mode: y = a*sin(b*x + c) + d, and the principal
// x = (asin((y - d)/a) - c)/b.
Errors sPredictYTrig(const zqreal *coefs, const zqreal *x, zqreal *y, TAngleMode angle);
Errors sPredictXTrig(const zqreal *coefs, const zqreal *y, zqreal *x, TAngleMode angle);
