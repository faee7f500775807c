// The closed-form solvers of the TVM equation: number of periods, present value, payment, future
// value, and the rate when there is no payment.
#include "numlib/finance_internal.h"
#include "numlib/finance_tvm.h"

using namespace finance;

namespace {

// Stores a result or, on failure, not-a-number; returns the code.
Errors Finish(zqreal *out, const zqreal &v, Errors e, bool round = true) {
  if (Failed(e)) {
    StoreNaN(out);
    return e;
  }
  if (round) return StoreRounded(out, v, e);
  Store(out, v);
  return e;
}

// num/den with the TVM codes: a non-zero numerator over zero is `nonZeroOverZero`, zero over zero
// and any other non-finite quotient are `other`.
Errors SolverQuotient(const zqreal &num, const zqreal &den, zqreal *q, Errors nonZeroOverZero, Errors other) {
  if (IsZero(den)) return IsZero(num) ? other : nonZeroOverZero;
  Errors e = ERNone;
  *q = Div(num, den, e);
  if (Failed(e) || !IsFiniteValue(*q)) return other;
  return e;
}

// Payment scaled for payments at the beginning of a period.
zqreal PaymentFactor(const zqreal &i, bool begin, Errors &e) { return begin ? Add(ZQ_1, i, e) : ZQ_1; }

}  // namespace

Errors TVMPVCore(const zqreal *N, const zqreal *IPYR, zqreal *PV, const zqreal *PMT, const zqreal *FV,
                 const zqreal *PYR, const zqreal *CYR, bool begin) {
  zqreal i, S, P;
  Errors e = TVMValidate(N, IPYR, &ZQ_0, PMT, FV, PYR, CYR, &i);
  if (!Failed(e)) e = MaxErr(e, TVMCompound(&i, N, &S, &P, true));
  if (Failed(e)) return Finish(PV, ZQ_NaN, e);
  zqreal pv = Sub(Mul(Mul(*PMT, PaymentFactor(i, begin, e), e), S, e), Mul(*FV, P, e), e);
  return Finish(PV, pv, e, false);
}

Errors TVMPV(const zqreal *N, const zqreal *IPYR, zqreal *PV, const zqreal *PMT, const zqreal *FV, const zqreal *PYR,
             const zqreal *CYR, bool begin) {
  zqreal pv;
  Errors e = TVMPVCore(N, IPYR, &pv, PMT, FV, PYR, CYR, begin);
  return Finish(PV, pv, e);
}

Errors TVMFV(const zqreal *N, const zqreal *IPYR, const zqreal *PV, const zqreal *PMT, zqreal *FV, const zqreal *PYR,
             const zqreal *CYR, bool begin) {
  zqreal i, S, P;
  Errors e = TVMValidate(N, IPYR, PV, PMT, &ZQ_0, PYR, CYR, &i);
  if (!Failed(e)) e = MaxErr(e, TVMCompound(&i, N, &S, &P));
  if (Failed(e)) return Finish(FV, ZQ_NaN, e);
  zqreal fv = Neg(Add(Mul(*PV, P, e), Mul(Mul(*PMT, PaymentFactor(i, begin, e), e), S, e), e));
  return Finish(FV, fv, e);
}

Errors TVMPMT(const zqreal *N, const zqreal *IPYR, const zqreal *PV, zqreal *PMT, const zqreal *FV, const zqreal *PYR,
              const zqreal *CYR, bool begin) {
  zqreal i, S, P;
  Errors e = TVMValidate(N, IPYR, PV, &ZQ_0, FV, PYR, CYR, &i);
  if (!Failed(e)) e = MaxErr(e, TVMCompound(&i, N, &S, &P, true));
  if (Failed(e)) return Finish(PMT, ZQ_NaN, e);
  S = Mul(S, PaymentFactor(i, begin, e), e);
  zqreal num = Add(*PV, Mul(*FV, P, e), e);
  zqreal pmt;
  e = MaxErr(e, SolverQuotient(num, S, &pmt, ERNoSol, ERMainyNoSol));
  return Finish(PMT, pmt, e);
}

Errors TVMN(zqreal *N, const zqreal *IPYR, const zqreal *PV, const zqreal *PMT, const zqreal *FV, const zqreal *PYR,
            const zqreal *CYR, bool begin) {
  zqreal i;
  Errors e = TVMValidate(&ZQ_0, IPYR, PV, PMT, FV, PYR, CYR, &i);
  if (Failed(e)) return Finish(N, ZQ_NaN, e);
  const zqreal pmt = Mul(*PMT, PaymentFactor(i, begin, e), e);
  const zqreal ends = Add(*PV, *FV, e);
  const zqreal den = Sub(Mul(i, *FV, e), pmt, e);
  zqreal A;
  e = MaxErr(e, SolverQuotient(ends, den, &A, ERMainyNoSol, ERNoSol));
  if (Failed(e)) return Finish(N, ZQ_NaN, e);
  if (IsZero(A)) return Finish(N, ZQ_0, e);
  if (IsZero(i)) return Finish(N, A, IsNeg(A) ? ERInvalidInput : e, false);

  // ln((PMT' - i FV)/(PMT' + i PV))/ln(1+i), always as the logarithm of 1 plus a non-negative number.
  const zqreal x = Mul(i, A, e);
  const bool positive = !IsNeg(x) && !IsZero(x);
  zqreal logArg = Abs(x);
  if (positive) {
    const zqreal num = Mul(i, ends, e), den2 = Add(Mul(i, *PV, e), pmt, e);
    zqreal B;
    e = MaxErr(e, SolverQuotient(num, den2, &B, ERMainyNoSol, ERNoSol));
    if (Failed(e)) return Finish(N, ZQ_NaN, e);
    logArg = Neg(B);
  }
  Errors le = ERNone;
  zqreal n = Div(Ln1p(logArg, le), Ln1p(i, le), le);
  if (Failed(le) || !IsFiniteValue(n)) return Finish(N, ZQ_NaN, ERNoSol);
  return Finish(N, positive ? n : Neg(n), MaxErr(e, le));
}

Errors TVMI_NoPmt(const zqreal *N, zqreal *IPYR, const zqreal *PV, const zqreal *FV, const zqreal *PYR) {
  Errors e = TVMValidate(N, &ZQ_0, PV, &ZQ_0, FV, PYR, PYR, nullptr);
  if (Failed(e)) return Finish(IPYR, ZQ_NaN, e);
  if (IsNeg(*N) || IsZero(*N)) return Finish(IPYR, ZQ_NaN, ERInvalidN);
  if (IsZero(*PV) && IsZero(*FV)) return Finish(IPYR, ZQ_NaN, ERMainyNoSol);
  if (IsZero(*PV) || IsZero(*FV) || SameSign(*PV, *FV)) return Finish(IPYR, ZQ_NaN, ERNoSol);
  // (-FV/PV)^(1/N) - 1 through e^x - 1, so that small rates keep all their digits.
  zqreal i = Expm1(Div(Ln(Neg(Div(*FV, *PV, e)), e), *N, e), e);
  zqreal rate = Mul(Mul(ZQ_100, *PYR, e), i, e);
  if (!Failed(e) && !IsFiniteValue(rate)) e = ERNoSol;
  return Finish(IPYR, rate, e);
}
