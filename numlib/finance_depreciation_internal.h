// Helpers of the depreciation schedules: the common checks, the rounded outputs and the
// first-month combination of two depreciation years.
#pragma once

#include "numlib/finance_depreciation.h"

namespace finance {

// The year's values of one method, by year; F and keepLastYear are read by the methods that use them.
using DeprWholeYear = Errors (*)(const zqreal *C, const zqreal *S, const zqreal *L, const zqreal *y, const zqreal *F,
                                 zqreal *DEP, zqreal *RDV, zqreal *BV, bool keepLastYear);

// Not-a-number in every requested output; returns e.
Errors DeprFail(Errors e, zqreal *DEP, zqreal *RDV, zqreal *BV);
// DeprFail with code 24.
Errors DeprInvalid(zqreal *DEP, zqreal *RDV, zqreal *BV);
// The checks of the whole-year forms: every value finite, C >= S, L >= 1, y a whole number from 1.
bool DeprInputsValid(const zqreal *C, const zqreal *S, const zqreal *L, const zqreal *y);
// Rounds and stores the three outputs, RDV and BV snapped against C.
Errors DeprStore(const zqreal &C, const zqreal &dep, const zqreal &rdv, const zqreal &bv, Errors e, zqreal *DEP,
                 zqreal *RDV, zqreal *BV);
// The values after the last year: 0, 0, S.
Errors DeprAfterLife(const zqreal &S, zqreal *DEP, zqreal *RDV, zqreal *BV);

// A first-month form over `whole`. With extraYear (declining balance) the fiscal year after the
// life writes off what remains.
Errors DeprFirstMonth(DeprWholeYear whole, const zqreal *C, const zqreal *S, const zqreal *L, const zqreal *y,
                      const zqreal *F, const zqreal *M, zqreal *DEP, zqreal *RDV, zqreal *BV, bool extraYear);

}  // namespace finance
