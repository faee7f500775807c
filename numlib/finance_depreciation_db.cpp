// Declining-balance depreciation, with and without the crossover to straight line.
#include "numlib/finance_depreciation_internal.h"
#include "numlib/finance_internal.h"
#include "numlib/finance_tvm.h"

using namespace finance;

namespace {

bool FactorValid(const zqreal *F) { return zqIsFinite(F) && !IsNeg(*F); }

// The depreciable value remaining after k years, max(0, C(1-f)^k - S), rounded and snapped.
// C(1-f)^k is C - C f s(k,-f), so that small rates keep their digits; from f = 1 on nothing
// remains after the first year.
Errors Remaining(const zqreal &C, const zqreal &S, const zqreal &f, const zqreal &k, zqreal *out) {
  Errors e = ERNone;
  zqreal v = ZQ_0;
  if (IsZero(k)) {
    v = Sub(C, S, e);
  } else if (fLT(&f, &ZQ_1)) {
    zqreal s;
    const zqreal rate = Neg(f);
    e = MaxErr(e, TVMCompound(&rate, &k, &s, nullptr));
    if (Failed(e)) return e;
    v = Sub(Sub(C, Mul(Mul(C, f, e), s, e), e), S, e);
  }
  e = fNorm_L(e, &v);
  fMakeZeroIfClose(&v, &C);
  *out = IsNeg(v) ? ZQ_0 : v;
  return e;
}

// The depreciation of year y while a depreciable value remains after it: R(y-1) - R(y), computed
// as C f (1-f)^(y-1), since the difference of the two rounded values keeps only the digits they do
// not share (a small year's depreciation would lose three or more).
Errors YearDepreciation(const zqreal &C, const zqreal &f, const zqreal &y, zqreal *dep) {
  Errors e = ERNone;
  zqreal s;
  const zqreal rate = Neg(f), years = Sub(y, ZQ_1, e);
  e = MaxErr(e, TVMCompound(&rate, &years, &s, nullptr));
  if (Failed(e)) return e;
  *dep = Mul(Mul(C, f, e), Sub(ZQ_1, Mul(f, s, e), e), e);
  return e;
}

Errors DBXWhole(const zqreal *C, const zqreal *S, const zqreal *L, const zqreal *y, const zqreal *F, zqreal *DEP,
                zqreal *RDV, zqreal *BV, bool) {
  return DEPRDBX_nf(C, S, L, y, F, DEP, RDV, BV);
}

}  // namespace

Errors DEPRDBinternal(const zqreal *C, const zqreal *S, const zqreal *L, const zqreal *y, const zqreal *F, zqreal *DEP,
                      zqreal *RDV, zqreal *BV, bool keepLastYear) {
  if (!DeprInputsValid(C, S, L, y) || !FactorValid(F)) return DeprInvalid(DEP, RDV, BV);
  if (fLT(L, y)) return DeprAfterLife(*S, DEP, RDV, BV);
  Errors e = ERNone;
  const zqreal D = Sub(*C, *S, e);
  const bool lastYear = fEQ(y, L);
  if (IsZero(*F)) {
    if (lastYear) return DeprStore(*C, D, ZQ_0, *S, e, DEP, RDV, BV);
    return DeprStore(*C, ZQ_0, D, *C, e, DEP, RDV, BV);
  }
  const zqreal f = Div(Div(*F, ZQ_100, e), *L, e);
  if (fLT(&ZQ_1, &f) && !fLT(y, &ZQ_2)) return DeprAfterLife(*S, DEP, RDV, BV);
  zqreal before, after;
  const zqreal yearsBefore = Sub(*y, ZQ_1, e);
  e = MaxErr(e, Remaining(*C, *S, f, yearsBefore, &before));
  // Without keepLastYear the last year writes off the whole remainder.
  if (lastYear && !keepLastYear) return DeprStore(*C, before, ZQ_0, *S, e, DEP, RDV, BV);
  e = MaxErr(e, Remaining(*C, *S, f, *y, &after));
  zqreal dep = before;
  if (!IsZero(after)) e = MaxErr(e, YearDepreciation(*C, f, *y, &dep));
  if (Failed(e)) return DeprFail(e, DEP, RDV, BV);
  const zqreal bv = Add(after, *S, e);
  return DeprStore(*C, dep, after, bv, e, DEP, RDV, BV);
}

Errors DEPRDB_nf(const zqreal *C, const zqreal *S, const zqreal *L, const zqreal *y, const zqreal *F, zqreal *DEP,
                 zqreal *RDV, zqreal *BV) {
  return DEPRDBinternal(C, S, L, y, F, DEP, RDV, BV, false);
}

Errors DEPRDBX_nf(const zqreal *C, const zqreal *S, const zqreal *L, const zqreal *y, const zqreal *F, zqreal *DEP,
                  zqreal *RDV, zqreal *BV) {
  if (!DeprInputsValid(C, S, L, y) || !FactorValid(F)) return DeprInvalid(DEP, RDV, BV);
  if (fLT(L, y)) return DeprAfterLife(*S, DEP, RDV, BV);
  Errors e = ERNone;
  zqreal book = *C, life = *L;
  for (zqreal j = ZQ_1;; j = Add(j, ZQ_1, e)) {
    zqreal dep, rdv, bv, straight;
    e = MaxErr(e, DEPRDBinternal(C, S, L, &j, F, &dep, &rdv, &bv, false));
    if (!Failed(e)) e = MaxErr(e, DEPRSL_nf(&book, S, &life, &ZQ_1, &straight, nullptr, nullptr));
    if (Failed(e)) return DeprFail(e, DEP, RDV, BV);
    if (fLT(&dep, &straight)) {
      // From year j on: straight line on the book value over the remaining life.
      const zqreal year = Add(Sub(*y, j, e), ZQ_1, e);
      return MaxErr(e, DEPRSL_nf(&book, S, &life, &year, DEP, RDV, BV));
    }
    if (fEQ(&j, y)) return DeprStore(*C, dep, rdv, bv, e, DEP, RDV, BV);
    book = bv;
    life = Sub(life, ZQ_1, e);
  }
}

Errors DEPRDB(const zqreal *C, const zqreal *S, const zqreal *L, const zqreal *y, const zqreal *F, const zqreal *M,
              zqreal *DEP, zqreal *RDV, zqreal *BV) {
  if (!FactorValid(F)) return DeprInvalid(DEP, RDV, BV);
  return DeprFirstMonth(DEPRDBinternal, C, S, L, y, F, M, DEP, RDV, BV, true);
}

Errors DEPRDBX(const zqreal *C, const zqreal *S, const zqreal *L, const zqreal *y, const zqreal *F, const zqreal *M,
               zqreal *DEP, zqreal *RDV, zqreal *BV) {
  if (!FactorValid(F)) return DeprInvalid(DEP, RDV, BV);
  return DeprFirstMonth(DBXWhole, C, S, L, y, F, M, DEP, RDV, BV, true);
}
