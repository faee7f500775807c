// Numerical integration of a real function of one real between two finite bounds: Romberg
// extrapolation of trapezoid sums after a change of variable that crowds the samples towards both
// ends and never evaluates the function at the bounds themselves.
#pragma once

#include "decimal/zqreal.h"

// Evaluates the integrand at x into y.
using IntegrateFn = void (*)(const zqreal *x, void *data, zqreal *y);

// The integral of fn over [a, b] (b may be below a) into out, rounded to user precision; data is
// handed to fn unchanged. tol is the relative tolerance: above 1 it counts as 1, with a decimal
// exponent below -12 as 1E-12. err (may be null) receives the error estimate |b - a| E tol, E being
// the running estimate of the integral of |f|, negated when the iteration did not converge within
// 15 levels (at most 65535 evaluations). Returns 0, or 31 when f is not finite at a sample point,
// leaving out and err as they were. Equal bounds give 0 and an estimate of 0 without evaluating f.
Errors Integrate(IntegrateFn fn, void *data, const zqreal *tol, const zqreal *a, const zqreal *b, zqreal *out,
                 zqreal *err);
