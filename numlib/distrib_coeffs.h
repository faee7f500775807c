// Rational approximation coefficients of the normal quantile, the gamma function and the
// log-gamma function, highest power first. The build fits them (tools/gen_distrib_coeffs.c); the
// tables marked (+1) have an implied leading coefficient 1 and are evaluated with P1Evl.
#pragma once

#include "decimal/zqreal.h"

// Normal quantile, centre: x = (y + y^3 P0(y^2) / Q0(y^2)) sqrt(2 pi), y = p - 1/2. Q0 (+1).
extern const zqreal NormQuantP0[8];
extern const zqreal NormQuantQ0[7];
// Normal quantile tails, x1 = w P(w) / Q(w) with w = 1/z, for z < 8, 8 <= z < 32 and z >= 32. Q (+1).
extern const zqreal NormQuantP1[10];
extern const zqreal NormQuantQ1[9];
extern const zqreal NormQuantP2[8];
extern const zqreal NormQuantQ2[7];
extern const zqreal NormQuantP3[8];
extern const zqreal NormQuantQ3[7];
// Gamma(2 + u) = GammaP(u) / GammaQ(u) on [0, 1]; both end in 1.
extern const zqreal GammaP[8];
extern const zqreal GammaQ[9];
// lnGamma(2 + u) = u LnGammaB(u) / LnGammaC(u) on [0, 1]. LnGammaC (+1).
extern const zqreal LnGammaB[7];
extern const zqreal LnGammaC[7];
