// Depreciation prorated from an acquisition date: straight line on a 30/360 basis, and the
// degressive method with a coefficient by life.
#include "numlib/calendar.h"
#include "numlib/finance_depreciation_internal.h"
#include "numlib/finance_internal.h"

using namespace finance;

namespace {

// x^n for x > 0 as e^(n ln x); 1 for n = 0.
zqreal Power(const zqreal &x, const zqreal &n, Errors &e) {
  if (IsZero(n)) return ZQ_1;
  return Exp(Mul(n, Ln(x, e), e), e);
}

// Depreciation of year y >= 1 and the value at the start of that year.
void DegressiveYear(const zqreal &V, const zqreal &L, const zqreal &y, const zqreal &k, const zqreal &p, zqreal *dep,
                    zqreal *start, Errors &e) {
  const zqreal t = Div(k, L, e);
  const zqreal firstYear = Mul(Mul(V, t, e), p, e);
  if (fEQ(&y, &ZQ_1)) {
    *start = V;
    *dep = firstYear;
    return;
  }
  const zqreal V1 = Sub(V, firstYear, e);
  const zqreal keep = Sub(ZQ_1, t, e);
  zqreal u;
  const zqreal switchYear = Add(Sub(L, Div(L, k, e), e), ZQ_1, e);
  e = MaxErr(e, ficeil(&switchYear, &u));
  if (fLT(&y, &u)) {
    *start = Mul(V1, Power(keep, Sub(y, ZQ_2, e), e), e);
    *dep = Mul(*start, t, e);
    return;
  }
  // Straight line from year u on over the years that remain.
  const zqreal W = Mul(V1, Power(keep, Sub(u, ZQ_2, e), e), e);
  *dep = Div(W, Add(Sub(L, u, e), ZQ_1, e), e);
  *start = Sub(W, Mul(Sub(y, u, e), *dep, e), e);
}

}  // namespace

bool DeprDatedFirstMonth(const zqreal *DATE, zqreal *M, bool dateFormat) {
  unsigned day, month, year;
  bool leap;
  if (!DateValidExtract(DATE, &day, &month, &year, &leap, dateFormat)) return false;
  if (day > 30) day = 30;
  // Days in service in the first year on a 30/360 basis, and the month that stands for them.
  const int32_t days = 391 - 30 * int32_t(month) - int32_t(day);
  Errors e = ERNone;
  *M = Div(Int(4680 - 12 * days), ZQ_360, e);
  return true;
}

Errors DEPRSLF(const zqreal *C, const zqreal *S, const zqreal *L, const zqreal *y, const zqreal *DATE, zqreal *DEP,
               zqreal *RDV, zqreal *BV, bool dateFormat) {
  DeprInvalid(DEP, RDV, BV);
  zqreal M;
  if (!DeprDatedFirstMonth(DATE, &M, dateFormat)) return ERInvalidInput;
  return DEPRSL(C, S, L, y, &M, DEP, RDV, BV);
}

Errors DEPRADF(const zqreal *C, const zqreal *S, const zqreal *L, const zqreal *y, const zqreal *DATE, zqreal *DEP,
               zqreal *RDV, zqreal *BV, bool dateFormat) {
  DeprInvalid(DEP, RDV, BV);
  unsigned day, month, year;
  bool leap;
  if (!DateValidExtract(DATE, &day, &month, &year, &leap, dateFormat) || !DeprInputsValid(C, S, L, y) || !IsInteger(*L))
    return ERInvalidInput;
  if (fLT(L, &ZQ_3)) return DEPRSLF(C, S, L, y, DATE, DEP, RDV, BV, dateFormat);
  if (fLT(L, y)) return DeprAfterLife(*S, DEP, RDV, BV);
  const zqreal k = fLE(L, &ZQ_4) ? ZQ_1p5 : fLE(L, &ZQ_6) ? ZQ_2 : ZQLit("2.5");
  Errors e = ERNone;
  // The first year counts its months from the month of acquisition.
  const zqreal p = Div(Int(390 - 30 * int32_t(month)), ZQ_360, e);
  zqreal dep, start;
  DegressiveYear(Sub(*C, *S, e), *L, *y, k, p, &dep, &start, e);
  if (Failed(e)) return DeprFail(e, DEP, RDV, BV);
  e = fNorm_L(e, &dep);
  fMakeZeroIfClose(&dep, C);
  zqreal rdv = Sub(start, dep, e);
  e = fNorm_L(e, &rdv);
  fMakeZeroIfClose(&rdv, C);
  const zqreal bv = Add(rdv, *S, e);
  return DeprStore(*C, dep, rdv, bv, e, DEP, RDV, BV);
}
