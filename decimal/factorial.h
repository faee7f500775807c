// Factorials (the gamma function for non-integers), permutations and combinations, and the
// pseudo-random generator with its seeding. All results are at user precision.
#pragma once

#include "decimal/zqreal.h"

// Default random state, sixteen BCD digits; a zero state stands for it.
constexpr unsigned long long BaseSeed = 0x3308353309995003ULL;

// r = x!, rounded to user precision.
Errors fifact_L(const zqreal *x, zqreal *r);
// x becomes gamma(x + 1), for x of about 6 or more.
void fStirlingGamma(zqreal *x);
// out = n! / (n - r)! when permutation is set, else n! / (r! (n - r)!). The count comes first.
Errors fipermComb_L(const zqreal *r, const zqreal *n, zqreal *out, bool permutation);
// The next random number in [0, 1) with twelve digits; advances *state.
zqreal fRand(unsigned long long *state);
// A random state made from x; seedSource (may be null) gives a packed real used when x is zero.
unsigned long long fRandomize(const zqreal *x, unsigned long long (*seedSource)());
