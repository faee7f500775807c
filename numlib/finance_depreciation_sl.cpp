// Straight-line and sum-of-the-years'-digits depreciation, and table percentages.
#include "numlib/finance_depreciation_internal.h"
#include "numlib/finance_internal.h"

using namespace finance;

namespace {

// Stores the year's depreciation with the accumulated depreciation A after the year.
Errors StoreAccumulated(const zqreal &C, const zqreal &S, const zqreal &dep, const zqreal &A, Errors e, zqreal *DEP,
                        zqreal *RDV, zqreal *BV) {
  // RDV is what may still be written off above the salvage value and BV what the asset still
  // stands at, so BV stays S above RDV: C = 1000, S = 100 and A = 270 give 630 and 730.
  const zqreal D = Sub(C, S, e);
  const zqreal rdv = Sub(D, A, e), bv = Sub(C, A, e);
  return DeprStore(C, dep, rdv, bv, e, DEP, RDV, BV);
}

// Fits DEPRSL_nf to the DeprWholeYear signature; F and keepLastYear have no part in this method
// and stay unnamed.
Errors SLWhole(const zqreal *C, const zqreal *S, const zqreal *L, const zqreal *y, const zqreal *, zqreal *DEP,
               zqreal *RDV, zqreal *BV, bool) {
  return DEPRSL_nf(C, S, L, y, DEP, RDV, BV);
}

Errors SOYDWhole(const zqreal *C, const zqreal *S, const zqreal *L, const zqreal *y, const zqreal *, zqreal *DEP,
                 zqreal *RDV, zqreal *BV, bool) {
  return DEPRSOYD_nf(C, S, L, y, DEP, RDV, BV);
}

}  // namespace

Errors DEPRACRS(const zqreal *C, const zqreal *PCT, zqreal *DEP) {
  Errors e = ERNone;
  // PCT is in percent, so C = 2000 with PCT = 20 stores 400; the value is not rounded here.
  Store(DEP, Div(Mul(*C, *PCT, e), ZQ_100, e));
  return ERNone;
}

Errors DEPRSL_nf(const zqreal *C, const zqreal *S, const zqreal *L, const zqreal *y, zqreal *DEP, zqreal *RDV,
                 zqreal *BV) {
  if (!DeprInputsValid(C, S, L, y)) return DeprInvalid(DEP, RDV, BV);
  Errors e = ERNone;
  const zqreal before = Sub(*y, ZQ_1, e);
  // Only a year that starts at or after the end of the life is past it. With L = 4.5, year 5
  // starts at 4 and still gets a part year, while year 6 returns 0, 0, S.
  if (fLT(L, y) && !fLT(&before, L)) return DeprAfterLife(*S, DEP, RDV, BV);
  const zqreal D = Sub(*C, *S, e), yearly = Div(D, *L, e);
  // The part year that a fractional life ends with takes what the whole years left.
  const zqreal dep = fLT(L, y) ? Sub(D, Mul(yearly, before, e), e) : yearly;
  // In the part year the product would overshoot: D = 900 over L = 4.5 is 200 a year, and five
  // years make 1000. Taking D itself brings RDV to zero and BV to S, matching the 900 - 800 = 100
  // written off.
  const zqreal accumulated = fLT(L, y) ? D : Mul(yearly, *y, e);
  return StoreAccumulated(*C, *S, dep, accumulated, e, DEP, RDV, BV);
}

Errors DEPRSOYD_nf(const zqreal *C, const zqreal *S, const zqreal *L, const zqreal *y, zqreal *DEP, zqreal *RDV,
                   zqreal *BV) {
  if (!DeprInputsValid(C, S, L, y)) return DeprInvalid(DEP, RDV, BV);
  // There is no part year here, unlike in DEPRSL_nf: a year number above L is past the life at
  // once.
  if (fLT(L, y)) return DeprAfterLife(*S, DEP, RDV, BV);
  Errors e = ERNone;
  // Year y takes L - y + 1 of the L(L+1)/2 digits; years 1..y together y(2L + 1 - y)/2 of them.
  const zqreal perDigit = Div(Mul(ZQ_2, Sub(*C, *S, e), e), Mul(*L, Add(*L, ZQ_1, e), e), e);
  const zqreal dep = Mul(perDigit, Add(Sub(*L, *y, e), ZQ_1, e), e);
  // The closed sum spares a loop over the earlier years. For C = 1000, S = 100, L = 4 a digit is
  // worth 90; year 2 takes 3 digits, 270, and the 7 used so far make 630.
  const zqreal digitsUsed = Div(Mul(*y, Sub(Add(Mul(ZQ_2, *L, e), ZQ_1, e), *y, e), e), ZQ_2, e);
  const zqreal accumulated = Mul(perDigit, digitsUsed, e);
  return StoreAccumulated(*C, *S, dep, accumulated, e, DEP, RDV, BV);
}

Errors DEPRSL(const zqreal *C, const zqreal *S, const zqreal *L, const zqreal *y, const zqreal *M, zqreal *DEP,
              zqreal *RDV, zqreal *BV) {
  // F is null because SLWhole never reads it.
  return DeprFirstMonth(SLWhole, C, S, L, y, nullptr, M, DEP, RDV, BV, false);
}

Errors DEPRSOYD(const zqreal *C, const zqreal *S, const zqreal *L, const zqreal *y, const zqreal *M, zqreal *DEP,
                zqreal *RDV, zqreal *BV) {
  return DeprFirstMonth(SOYDWhole, C, S, L, y, nullptr, M, DEP, RDV, BV, false);
}
