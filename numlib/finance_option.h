// Option pricing: European call and put prices by the Black-Scholes formula with a continuous
// dividend yield.
#pragma once

#include "decimal/zqreal.h"

// S spot price, K strike price, RATE the risk-free rate, T the time to expiry in years, SIGMA the
// volatility and DIV the dividend yield, rates in percent. Either output may be null. A failing
// step (a bad logarithm, square root or division) returns its code and leaves the outputs as they
// were; so do inputs that are not finite, with code 24.
Errors BlackScholes(const zqreal *S, const zqreal *K, const zqreal *RATE, const zqreal *T, const zqreal *SIGMA,
                    const zqreal *DIV, zqreal *CALL, zqreal *PUT);
