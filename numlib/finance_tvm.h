// Time value of money: given all but one of N, I%YR, PV, PMT and FV, the solvers compute the
// missing one so that
//
//   PV*(1+i)^N + PMT*(1+i*B)*s(N,i) + FV = 0,   s(n,i) = ((1+i)^n - 1)/i,  s(n,0) = n,
//
// where i is the rate per payment period and B is 1 for payments at the beginning of each period.
// Money received is positive, money paid out negative. I%YR is the nominal annual rate in percent,
// P/YR the payments and C/YR the compounding periods per year (positive integers).
//
// Every solver takes the variables in that order, with the output pointer in the unknown's slot,
// rounds its result to 12 digits and leaves not-a-number in the output when it fails.
#pragma once

#include "decimal/zqreal.h"

// Progress callback of the iterative solvers: called with the pass number (from 0) and the current
// rate per period before each pass; returning true cancels the search with code 30.
using TVMCancelCB = bool (*)(int iteration, zqreal *current);

// Passes after which a rate search that has not settled gives up with code 26.
constexpr int TVMMaxRatePasses = 500;

// Odd first period handling of TVMI: none, compound interest, simple interest.
enum : int {
  TVMOddNone = 0,
  TVMOddCompound = 1,
  TVMOddSimple = 2,
};

// ---- Building blocks ----------------------------------------------------------------------------

// Checks the inputs (24 not finite, 23 bad P/YR or C/YR, 25 I%YR <= -100) and, when rate is given,
// stores the rate per payment period.
Errors TVMValidate(const zqreal *N, const zqreal *IPYR, const zqreal *PV, const zqreal *PMT, const zqreal *FV,
                   const zqreal *PYR, const zqreal *CYR, zqreal *rate);
// Rate per payment period of a nominal annual rate.
Errors TVMRatePerPayment(const zqreal *IPYR, const zqreal *PYR, const zqreal *CYR, zqreal *rate);
// Nominal annual rate of a rate per payment period, unrounded.
Errors TVMAnnualRate(const zqreal *rate, const zqreal *PYR, const zqreal *CYR, zqreal *IPYR);
// P = (1+i)^n and S = (P-1)/i (S = n, P = 1 for i = 0), with n negated when negate is set.
// Code 3 when P overflows, 2 when it underflows to zero. Either output may be null.
Errors TVMCompound(const zqreal *i, const zqreal *n, zqreal *S, zqreal *P, bool negate = false);
// (n - S)/i for S = s(n,i), by a series where the difference cancels.
Errors TVMAnnuitySlope(const zqreal *n, const zqreal *i, const zqreal *S, zqreal *out);
// PV without the final rounding.
Errors TVMPVCore(const zqreal *N, const zqreal *IPYR, zqreal *PV, const zqreal *PMT, const zqreal *FV,
                 const zqreal *PYR, const zqreal *CYR, bool begin);
// Starting rate of a rate search. start is a rate per period (0 when not usable). When pvSide is
// non-zero and of another sign than the payment, the search runs in reversed time: the two end
// values are exchanged, *reversed is set and the start becomes -i/(1+i). The start is kept only
// when its magnitude lies in [1E-11, 1) and |pmt| is below 1000.
Errors TVMIGuess(const zqreal *start, zqreal *pvSide, zqreal *fvSide, const zqreal *pmt, zqreal *guess, bool *reversed);
// One Newton pass on the logarithms: next = (1+i)*L^K - 1.
Errors TVMIStep(const zqreal *i, const zqreal *L, const zqreal *K, zqreal *next);
// Stop rule of the rate searches: true when next equals old or their relative difference has an
// exponent below -12; passes with an exponent of exactly -12 are counted in *closeCount and the
// search stops when it reaches 16.
bool TVMISettled(const zqreal *old, const zqreal *next, int *closeCount);

// ---- Solvers ----------------------------------------------------------------------------------------

Errors TVMN(zqreal *N, const zqreal *IPYR, const zqreal *PV, const zqreal *PMT, const zqreal *FV, const zqreal *PYR,
            const zqreal *CYR, bool begin);
// The value in IPYR on entry is the starting estimate. cancel may be null.
Errors TVMI(const zqreal *N, zqreal *IPYR, const zqreal *PV, const zqreal *PMT, const zqreal *FV, const zqreal *PYR,
            const zqreal *CYR, bool begin, TVMCancelCB cancel, int mode);
Errors TVMPV(const zqreal *N, const zqreal *IPYR, zqreal *PV, const zqreal *PMT, const zqreal *FV, const zqreal *PYR,
             const zqreal *CYR, bool begin);
Errors TVMPMT(const zqreal *N, const zqreal *IPYR, const zqreal *PV, zqreal *PMT, const zqreal *FV, const zqreal *PYR,
              const zqreal *CYR, bool begin);
Errors TVMFV(const zqreal *N, const zqreal *IPYR, const zqreal *PV, const zqreal *PMT, zqreal *FV, const zqreal *PYR,
             const zqreal *CYR, bool begin);
// Closed-form rate without payments, compounding once per payment period.
Errors TVMI_NoPmt(const zqreal *N, zqreal *IPYR, const zqreal *PV, const zqreal *FV, const zqreal *PYR);

// ---- Odd first period ----------------------------------------------------------------------------
// A fractional N is one odd first period of length f (its fractional part) over which PV is carried
// with compound (compound true) or simple interest, followed by the whole periods.

// Splits N in place into its integer part and carries value over the odd period at the periodic
// rate I (percent per period): multiplied by the factor when forward, else divided and rounded.
Errors TVM_VeskUpdateNPV(zqreal *N, const zqreal *I, zqreal *value, bool compound, bool forward);
// N rounded to whole periods: up when the fractional part exceeds 0.005.
Errors TVMN_Vesk(zqreal *N, const zqreal *IPYR, const zqreal *PV, const zqreal *PMT, const zqreal *FV,
                 const zqreal *PYR, const zqreal *CYR, bool begin, bool compound);
Errors TVMI_Vesk(const zqreal *N, zqreal *IPYR, const zqreal *PV, const zqreal *PMT, const zqreal *FV,
                 const zqreal *PYR, const zqreal *CYR, bool begin, bool compound, TVMCancelCB cancel);
Errors TVMPV_Vesk(const zqreal *N, const zqreal *IPYR, zqreal *PV, const zqreal *PMT, const zqreal *FV,
                  const zqreal *PYR, const zqreal *CYR, bool begin, bool compound);
Errors TVMPMT_Vesk(const zqreal *N, const zqreal *IPYR, const zqreal *PV, zqreal *PMT, const zqreal *FV,
                   const zqreal *PYR, const zqreal *CYR, bool begin, bool compound);
Errors TVMFV_Vesk(const zqreal *N, const zqreal *IPYR, const zqreal *PV, const zqreal *PMT, zqreal *FV,
                  const zqreal *PYR, const zqreal *CYR, bool begin, bool compound);
