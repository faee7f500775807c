// Conversions between a nominal annual rate compounded P times a year and the effective annual
// rate, in percent; P = 0 means continuous compounding.
#pragma once

#include "decimal/rootfind.h"
#include "decimal/zqreal.h"

// Nominal rate of an effective rate, and back. P negative or not a whole number (not-a-number
// included) is code 23; a rate that is not finite is code 24; a failing logarithm or exponential
// returns its code. Failures leave not-a-number in the output.
Errors TVMNom_ppyr(const zqreal *EFF, const zqreal *P, zqreal *NOM);
Errors TVMEff_ppyr(const zqreal *NOM, const zqreal *P, zqreal *EFF);
// The continuous conversions.
Errors TVMNom(const zqreal *EFF, zqreal *NOM);
Errors TVMEff(const zqreal *NOM, zqreal *EFF);

// The number of compounding periods per year, not necessarily whole, that turns the nominal rate
// NOM into the effective rate EFF; cancel is the root finder's progress callback and may be null.
// EFF must lie between NOM (once a year) and e^NOM - 1 (continuously), both rates above -100% and
// of the same sign, else code 26; no root found is code 26, a cancelled search code 30.
Errors TVMIConvPPYR(const zqreal *NOM, const zqreal *EFF, zqreal *P, ZeroFinderProgress cancel);
