// Amortization: the split of a range of payments of a loan into principal and interest, with the
// sign convention and variables of the TVM solvers (finance_tvm.h).
#pragma once

#include "decimal/zqreal.h"

// Receives one group of payments first..last with the balance after it and the principal and
// interest paid in it; a failure code ends the loop with that code.
using TVMAmortCB = Errors (*)(void *context, const zqreal *first, const zqreal *last, const zqreal *balance,
                              const zqreal *principal, const zqreal *interest);

// Amortizes payments start .. start + count - 1 (clipped at N). balance holds PV on entry and the
// balance after the range on return; start receives the last payment of the range. digits (0..10)
// rounds the payment and every balance step to that many decimals for loans of up to 480
// payments; other values, or longer loans, use the closed form without stepwise rounding.
Errors TVMAMORT(zqreal *start, const zqreal *count, const zqreal *N, const zqreal *IPYR, zqreal *balance,
                const zqreal *PMT, const zqreal *PYR, const zqreal *CYR, bool begin, zqreal *principal,
                zqreal *interest, int digits);

// Runs TVMAMORT over consecutive groups of `size` payments from `start` to N, calling callback
// once per group. Returns 0 at once without a callback.
Errors TVMAMORTLoop(const zqreal *start, const zqreal *size, const zqreal *N, const zqreal *IPYR, const zqreal *PV,
                    const zqreal *PMT, const zqreal *PYR, const zqreal *CYR, bool begin, int digits,
                    TVMAmortCB callback, void *context);
