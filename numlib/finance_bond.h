// Bonds bought on a settlement date SETT and redeemed at CALL (per 100 of face value) on the
// maturity date MAT, paying COUPON (annual percent of 100) once (annual) or twice a year. Dates are
// date numbers, DD.MMYYYY with dateFormat, MM.DDYYYY otherwise; basis360 counts days 30/360,
// otherwise actual/actual. YIELD is the annual yield in percent, PRICE the price per 100 without
// accrued interest. Failed calls leave not-a-number in their outputs.
#pragma once

#include "decimal/zqreal.h"
#include "numlib/finance_tvm.h"

// The coupon schedule: N, the coupon dates after the next one (NCD), and f, the fraction of the
// coupon period from SETT to NCD. Code 24 for an invalid date or MAT not after SETT.
Errors BONDCouponPeriod(const zqreal *SETT, const zqreal *MAT, bool annual, bool dateFormat, bool basis360, zqreal *N,
                        zqreal *f);
// Price from yield; unrounded leaves the result at 15 digits.
Errors BONDPrice(const zqreal *SETT, const zqreal *MAT, zqreal *PRICE, const zqreal *YIELD, const zqreal *COUPON,
                 const zqreal *CALL, bool annual, bool dateFormat, bool basis360, bool unrounded);
// Yield to maturity from price. The value in YIELD on entry is the starting yield where the
// solver can use one; cancel may be null.
Errors BONDYtm(const zqreal *SETT, const zqreal *MAT, const zqreal *PRICE, zqreal *YIELD, const zqreal *COUPON,
               const zqreal *CALL, bool annual, bool dateFormat, bool basis360, TVMCancelCB cancel);
// Accrued interest; YIELD and CALL are not read.
Errors BONDAccrued(const zqreal *SETT, const zqreal *MAT, const zqreal *YIELD, const zqreal *COUPON, const zqreal *CALL,
                   zqreal *AI, bool annual, bool dateFormat, bool basis360);
// Modified duration and (Macaulay) duration in years; either output may be null.
Errors BONDDuration(const zqreal *SETT, const zqreal *MAT, const zqreal *YIELD, const zqreal *COUPON,
                    const zqreal *CALL, bool annual, bool dateFormat, bool basis360, zqreal *MODDUR, zqreal *DUR);
