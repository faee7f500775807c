// Probability distributions on decimal reals: the normal distribution and the error functions,
// the gamma function and its logarithm, the incomplete gamma and beta functions with their
// inverses, and the gamma, chi-square, Poisson, binomial, Student t and F distributions.
//
// The routines accept special values (not-a-number, infinities), compute at the working
// precision of 15 digits and leave the result there unless their comment says it is rounded to
// 12 digits. Output pointers may be null, which skips the output. Invalid parameters give code 24
// (ERInvalidInput) with not-a-number in the output unless the comment says otherwise.
#pragma once

#include "decimal/zqreal.h"

// Horner evaluation of coef[0] x^n + ... + coef[n] (n + 1 coefficients, highest power first).
Errors PolEvl(const zqreal *x, const zqreal *coef, int n, zqreal *out);
// The same with an implied leading coefficient 1: x^n + coef[0] x^(n-1) + ... + coef[n-1].
Errors P1Evl(const zqreal *x, const zqreal *coef, int n, zqreal *out);

// ---- Normal distribution (distrib_normal.cpp) ----------------------------------------------------

// Upper tail P(X > x) of a normal distribution, rounded.
Errors fiUTPN(const zqreal *mean, const zqreal *variance, const zqreal *x, zqreal *out);
// The quantile x with P(X <= x) = p, rounded; -inf and +inf (user precision) at p = 0 and 1.
// A probability outside [0, 1] is code 24 with the output untouched.
Errors fiIUTPN(const zqreal *mean, const zqreal *variance, const zqreal *p, zqreal *out);
// Standard normal P(Z <= x).
Errors fiFNorm(const zqreal *x, zqreal *out);
// Two-tailed P(|Z| > |x|).
Errors fiPNorm(const zqreal *x, zqreal *out);
// Normal density. sd <= 0 or a non-finite mean is code 24 with the output untouched.
Errors fiDNorm(const zqreal *x, const zqreal *mean, const zqreal *sd, zqreal *out);
// The error function and its complement.
Errors fiErf(const zqreal *x, zqreal *out);
Errors fiErfc(const zqreal *x, zqreal *out);

// ---- Gamma function (distrib_gamma.cpp) ----------------------------------------------------------

// Gamma(x); poles give infinities signed as the limit from the right.
Errors figamma(const zqreal *x, zqreal *out);
// ln |Gamma(x)|.
Errors filnGamma(const zqreal *x, zqreal *out);
// The sign of Gamma(x): 1 or -1, and 0 for not-a-number and minus infinity.
int fiSgnGamma(const zqreal *x);

// ---- Incomplete gamma and the distributions on it (distrib_igamma.cpp, distrib_gammadist.cpp) ----

// Regularized incomplete gamma P(a, x) and its complement Q(a, x); code 1 when the result
// underflows to 0.
Errors fiIGamma(const zqreal *a, const zqreal *x, zqreal *out);
Errors fiJGamma(const zqreal *a, const zqreal *x, zqreal *out);
// The x with P(a, x) = p, for 0 < p < 1.
Errors fiInvGamma(const zqreal *a, const zqreal *p, zqreal *out);
// Gamma distribution of shape a and rate b: density and P(X <= x). The density at 0 for a < 1
// is +inf (user precision) with code 31.
Errors fiDGamma(const zqreal *a, const zqreal *b, const zqreal *x, zqreal *out);
Errors fiFGamma(const zqreal *a, const zqreal *b, const zqreal *x, zqreal *out);
// Chi-square with nu degrees of freedom: density, lower tail, upper tail, quantile of the lower
// tail.
Errors fiDKhi2(const zqreal *nu, const zqreal *x, zqreal *out);
Errors fiFKhi2(const zqreal *nu, const zqreal *x, zqreal *out);
Errors fiPKhi2(const zqreal *nu, const zqreal *x, zqreal *out);
Errors fiInvKhi2(const zqreal *nu, const zqreal *p, zqreal *out);
// Poisson of mean mu: P(X = k) and P(X <= k).
Errors fiPPoisson(const zqreal *mu, const zqreal *k, zqreal *out);
Errors fiFPoisson(const zqreal *mu, const zqreal *k, zqreal *out);

// ---- Incomplete beta (distrib_ibeta.cpp, distrib_invbeta.cpp) ------------------------------------

// I_x(a, b) at 15 digits; when complemented comes back set, out holds 1 - I_x(a, b) instead.
Errors fiIBeta(const zqreal *a, const zqreal *b, const zqreal *x, zqreal *out, bool &complemented);
// I_x(a, b), rounded; never 1 for 0 < x < 1 (at most 0.999999999999).
Errors fiIBeta(const zqreal *a, const zqreal *b, const zqreal *x, zqreal *out);
Errors fiFBeta(const zqreal *a, const zqreal *b, const zqreal *x, zqreal *out);
// The x with I_x(a, b) = y.
Errors fiInvBeta(const zqreal *a, const zqreal *b, const zqreal *y, zqreal *out);

// ---- Binomial, Student t and F (distrib_binom.cpp, distrib_student.cpp, distrib_snedecor.cpp) ----

// The binomial coefficient C(n, k), rounded.
Errors fiBinomial(const zqreal *n, const zqreal *k, zqreal *out);
// Binomial of n trials with probability p: P(X = k), rounded, and P(X <= k).
Errors fiPBinom(const zqreal *n, const zqreal *p, const zqreal *k, zqreal *out);
Errors fiFBinom(const zqreal *n, const zqreal *p, const zqreal *k, zqreal *out);
// Student t with nu degrees of freedom: P(T <= t) and P(|T| > |t|), rounded; the density (nu <= 0
// is code 24 with the output untouched); the t with P(T <= t) = p.
Errors fiFStudent(const zqreal *nu, const zqreal *t, zqreal *out);
Errors fiPStudent(const zqreal *nu, const zqreal *t, zqreal *out);
Errors fiDStudent(const zqreal *nu, const zqreal *t, zqreal *out);
Errors fiInvStudent(const zqreal *nu, const zqreal *p, zqreal *out);
// F with nu1 and nu2 degrees of freedom: P(F <= x), P(F > x) and the density, rounded; the x
// with P(F <= x) = p.
Errors fiFSnedecor(const zqreal *nu1, const zqreal *nu2, const zqreal *x, zqreal *out);
Errors fiPSnedecor(const zqreal *nu1, const zqreal *nu2, const zqreal *x, zqreal *out);
Errors fiDSnedecor(const zqreal *nu1, const zqreal *nu2, const zqreal *x, zqreal *out);
Errors fiInvSnedecor(const zqreal *nu1, const zqreal *nu2, const zqreal *p, zqreal *out);
// fiInvSnedecor computed in its argument records, which it overwrites with nu1 w / 2, nu2 / 2 and
// nu2 (1 - w) / 2, w being the incomplete-beta quantile.
Errors fiInvSnedecor_LOWRAM(zqreal *nu1, zqreal *nu2, zqreal *p, zqreal *out);
