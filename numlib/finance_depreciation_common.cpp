// Checks, outputs and the first-month combination shared by the depreciation schedules.
#include <initializer_list>

#include "numlib/finance_depreciation_internal.h"
#include "numlib/finance_internal.h"

namespace finance {

Errors DeprFail(Errors e, zqreal *DEP, zqreal *RDV, zqreal *BV) {
  StoreNaN(DEP);
  StoreNaN(RDV);
  StoreNaN(BV);
  return e;
}

// Also serves to preset the outputs, as the dated schedules do before their own checks.
Errors DeprInvalid(zqreal *DEP, zqreal *RDV, zqreal *BV) { return DeprFail(ERInvalidInput, DEP, RDV, BV); }

// Finiteness is tested first so that the comparisons see only real numbers. L may be fractional
// and y may exceed L; callers handle years after the life themselves.
bool DeprInputsValid(const zqreal *C, const zqreal *S, const zqreal *L, const zqreal *y) {
  for (const zqreal *v : {C, S, L, y})
    if (!zqIsFinite(v)) return false;
  return !fLT(C, S) && !fLT(L, &ZQ_1) && IsInteger(*y) && !fLT(y, &ZQ_1);
}

Errors DeprStore(const zqreal &C, const zqreal &dep, const zqreal &rdv, const zqreal &bv, Errors e, zqreal *DEP,
                 zqreal *RDV, zqreal *BV) {
  if (Failed(e)) return DeprFail(e, DEP, RDV, BV);
  // Rounding works on copies, and the outputs are written only after the last use of C. The
  // depreciation itself is not snapped to zero.
  zqreal values[3] = {dep, rdv, bv};
  Errors out = e;
  for (zqreal &v : values) out = MaxErr(out, fNorm_L(e, &v));
  fMakeZeroIfClose(&values[1], &C);
  fMakeZeroIfClose(&values[2], &C);
  Store(DEP, values[0]);
  Store(RDV, values[1]);
  Store(BV, values[2]);
  return out;
}

Errors DeprAfterLife(const zqreal &S, zqreal *DEP, zqreal *RDV, zqreal *BV) {
  Store(DEP, ZQ_0);
  Store(RDV, ZQ_0);
  zqreal bv = S;
  Errors e = fNorm_L(ERNone, &bv);
  Store(BV, bv);
  return e;
}

// Blends two whole depreciation years into one fiscal year. With 200 a year from a cost of 1000,
// no salvage and M = 4, r is 0.25: year 1 takes 150, year 2 takes 150 + 50 = 200 and leaves 800 -
// 150 = 650.
Errors DeprFirstMonth(DeprWholeYear whole, const zqreal *C, const zqreal *S, const zqreal *L, const zqreal *y,
                      const zqreal *F, const zqreal *M, zqreal *DEP, zqreal *RDV, zqreal *BV, bool extraYear) {
  constexpr zqreal kPastLastMonth = ZQLit("13");
  if (!zqIsFinite(M) || fLT(M, &ZQ_1) || !fLT(M, &kPastLastMonth) || !DeprInputsValid(C, S, L, y))
    return DeprInvalid(DEP, RDV, BV);
  if (fEQ(M, &ZQ_1)) return whole(C, S, L, y, F, DEP, RDV, BV, false);

  Errors e = ERNone;
  const zqreal before = Sub(*y, ZQ_1, e);
  if (extraYear && fLT(L, y)) {
    // The fiscal year after the life takes what the previous one left.
    if (fLT(L, &before)) return DeprAfterLife(*S, DEP, RDV, BV);
    zqreal left;
    // Recurses only once, since the previous year is not beyond L. With L = 5, year 6 takes what
    // year 5 left, and year 7 has already returned above.
    e = MaxErr(e, DeprFirstMonth(whole, C, S, L, &before, F, M, nullptr, &left, nullptr, extraYear));
    if (Failed(e)) return DeprFail(e, DEP, RDV, BV);
    return DeprStore(*C, left, ZQ_0, *S, e, DEP, RDV, BV);
  }

  zqreal dep, rdv, bv, prevDep = ZQ_0, prevRdv = Sub(*C, *S, e), prevBv = *C;
  // Passing extraYear keeps the last year from writing off the whole remainder, part of which
  // belongs to the following fiscal year. For y = 1 there is no previous year, so the initial
  // values of prevDep, prevRdv and prevBv stand.
  e = MaxErr(e, whole(C, S, L, y, F, &dep, &rdv, &bv, extraYear));
  if (!Failed(e) && !IsZero(before)) e = MaxErr(e, whole(C, S, L, &before, F, &prevDep, &prevRdv, &prevBv, false));
  // r of depreciation year y - 1 falls into this fiscal year, and 1 - r of year y.
  const zqreal r = Div(Sub(*M, ZQ_1, e), ZQ_12, e);
  const zqreal share = Sub(ZQ_1, r, e);
  const zqreal taken = Mul(share, dep, e);
  const zqreal fiscalDep = Add(taken, Mul(prevDep, r, e), e);
  // The values after year y - 1 already exclude all of that year's depreciation, so only the share
  // of year y comes off, not fiscalDep.
  const zqreal fiscalRdv = Sub(prevRdv, taken, e), fiscalBv = Sub(prevBv, taken, e);
  return DeprStore(*C, fiscalDep, fiscalRdv, fiscalBv, e, DEP, RDV, BV);
}

}  // namespace finance
