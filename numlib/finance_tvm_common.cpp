// Building blocks of the time-value-of-money solvers, the cash-flow routines and the bonds: input
// checks, rate conversions, compound factors and the slope of the annuity factor.
#include <initializer_list>

#include "numlib/finance_internal.h"
#include "numlib/finance_tvm.h"

using namespace finance;

Errors TVMValidate(const zqreal *N, const zqreal *IPYR, const zqreal *PV, const zqreal *PMT, const zqreal *FV,
                   const zqreal *PYR, const zqreal *CYR, zqreal *rate) {
  // Finiteness comes first, so the sign, whole-number and range tests below see only finite
  // values. A failed check returns before rate is written.
  for (const zqreal *v : {N, IPYR, PV, PMT, FV, PYR, CYR})
    if (!zqIsFinite(v)) return ERInvalidInput;
  for (const zqreal *v : {PYR, CYR})
    if (IsNeg(*v) || IsZero(*v) || !fiInteger(v)) return ERInvalidPPYR;
  // With one compounding a year, -100% would ask TVMRatePerPayment for ln(0).
  if (fLE(IPYR, &ZQ_n100)) return ERInvalidI;
  if (rate == nullptr) return ERNone;
  return TVMRatePerPayment(IPYR, PYR, CYR, rate);
}

Errors TVMRatePerPayment(const zqreal *IPYR, const zqreal *PYR, const zqreal *CYR, zqreal *rate) {
  if (IsZero(*IPYR)) {
    Store(rate, ZQ_0);
    return ERNone;
  }
  Errors e = ERNone;
  zqreal i;
  // With equal frequencies the exponent C/P is 1, so a plain division does and no logarithm adds
  // rounding: 12% at 12 and 12 is 0.01.
  if (fEQ(PYR, CYR)) {
    i = Div(Div(*IPYR, ZQ_100, e), *PYR, e);
  } else {
    // (1 + I/(100 C))^(C/P) - 1 through ln(1+x) and e^x - 1, so small rates keep their digits.
    zqreal perCompound = Div(*IPYR, Mul(ZQ_100, *CYR, e), e);
    // For 12% compounded monthly and paid yearly this is 1.01^12 - 1, about 0.126825.
    i = Expm1(Mul(Div(*CYR, *PYR, e), Ln1p(perCompound, e), e), e);
  }
  Store(rate, Failed(e) ? ZQ_NaN : i);
  return e;
}

Errors TVMAnnualRate(const zqreal *rate, const zqreal *PYR, const zqreal *CYR, zqreal *IPYR) {
  Errors e = ERNone;
  zqreal r;
  if (fEQ(PYR, CYR)) {
    r = Mul(Mul(ZQ_100, *PYR, e), *rate, e);
  } else {
    // Inverse of the conversion in TVMRatePerPayment, hence the exponent P/C instead of C/P.
    zqreal perCompound = Expm1(Mul(Div(*PYR, *CYR, e), Ln1p(*rate, e), e), e);
    r = Mul(Mul(ZQ_100, *CYR, e), perCompound, e);
  }
  Store(IPYR, Failed(e) ? ZQ_NaN : r);
  return e;
}

Errors TVMCompound(const zqreal *i, const zqreal *n, zqreal *S, zqreal *P, bool negate) {
  const zqreal periods = negate ? Neg(*n) : *n;
  // The general formula would divide by zero here. S takes the sign of the negated count, so n =
  // 12 with negate gives -12.
  if (IsZero(*i)) {
    Store(S, periods);
    Store(P, ZQ_1);
    return ERNone;
  }
  Errors e = ERNone;
  zqreal t = Mul(periods, Ln1p(*i, e), e);
  if (Failed(e)) return e;
  zqreal p, pm1;
  // One call yields e^t and e^t - 1; taking S from the second keeps its digits when t is small.
  // For i = 0.01 and n = 12, P is about 1.126825 and S about 12.6825.
  e = MaxErr(e, fiexpm(&t, &p, &pm1));
  if (!IsFiniteValue(p)) return EROverflow;
  if (IsZero(p)) return ERUnderflow;
  // Both outputs are stored only after the range checks, so a failure leaves them as they were.
  Store(P, p);
  Store(S, Div(pm1, *i, e));
  return e;
}

Errors TVMAnnuitySlope(const zqreal *n, const zqreal *i, const zqreal *S, zqreal *out) {
  Errors e = ERNone;
  zqreal d = Sub(*n, *S, e);
  zqreal r;
  // The quotient is used only while the difference keeps enough digits. At n = 12, i = 0.01 it is
  // about -0.68 and passes; at i = 1E-8 it is near -6.6E-7 and the series takes over. Zero is
  // tested apart because Exponent reports 0 for it; at i = 0 the series gives -n(n-1)/2, here -66.
  if (!IsZero(d) && Exponent(d) >= Exponent(*n) - 5) {
    r = Div(d, *i, e);
  } else {
    // (n - s(n,i))/i = -(n(n-1)/2) (1 + (n-2)/3 i (1 + (n-3)/4 i + ...)): the difference cancels.
    zqreal inner = Add(ZQ_1, Mul(Div(Sub(*n, ZQ_3, e), ZQ_4, e), *i, e), e);
    zqreal middle = Add(ZQ_1, Mul(Mul(Div(Sub(*n, ZQ_2, e), ZQ_3, e), *i, e), inner, e), e);
    zqreal pairs = Div(Mul(*n, Sub(*n, ZQ_1, e), e), ZQ_2, e);
    r = Neg(Mul(pairs, middle, e));
  }
  Store(out, r);
  return e;
}
