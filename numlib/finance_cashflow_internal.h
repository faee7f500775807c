// Helpers of the cash-flow routines: reading a checked group and the rate per period.
#pragma once

#include "numlib/finance_cashflow.h"

namespace finance {

// Reads group `index`: a finite amount and a whole count of zero or more, else code 24.
Errors ReadGroup(void *data, void *context, unsigned n, TCashFlowGetCB get, unsigned index, zqreal *amount,
                 zqreal *count);

// RATE/P/YR/100 after the checks: 24 not finite, 23 bad P/YR, 25 for a rate of -100% or less.
Errors CashFlowRate(const zqreal *rate, const zqreal *PYR, zqreal *i);

}  // namespace finance
