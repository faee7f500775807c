// The interest rate of the TVM equation: a closed form without payments, otherwise Newton's method
// on ln A(i) as a function of ln(1+i), where A(i) = PV'(1+i)^n + PMT(s(n,i) - 1) must meet -FV'.
#include <utility>

#include "numlib/finance_internal.h"
#include "numlib/finance_tvm.h"

using namespace finance;

namespace {

constexpr zqreal kSmallestStart = ZQLit("1E-11");

Errors Fail(zqreal *out, Errors e) {
  StoreNaN(out);
  return e;
}

// The caller's PV carried over the odd first period of length f at the current rate i (which runs
// backwards in reversed time), plus the payment when payments fall at the beginning.
zqreal OddPeriodPV(const zqreal &pv, const zqreal &pmt, const zqreal &i, const zqreal &f, int mode, bool reversed,
                   bool begin, Errors &e) {
  zqreal v{};
  if (mode == TVMOddCompound) {
    zqreal factor = Exp(Mul(f, Ln1p(i, e), e), e);
    v = reversed ? Div(pv, factor, e) : Mul(pv, factor, e);
  } else {
    zqreal j = reversed ? Neg(Div(i, Add(ZQ_1, i, e), e)) : i;
    v = Mul(pv, Add(ZQ_1, Mul(j, f, e), e), e);
  }
  return begin ? Add(v, pmt, e) : v;
}

// q = num/den for the iteration: division by zero is 31, a non-finite quotient 3.
Errors IterationQuotient(const zqreal &num, const zqreal &den, zqreal *q) {
  if (IsZero(den)) return ERInfiniteResult;
  Errors e = ERNone;
  *q = Div(num, den, e);
  if (Failed(e) || !IsFiniteValue(*q)) return EROverflow;
  return e;
}

}  // namespace

Errors TVMIGuess(const zqreal *start, zqreal *pvSide, zqreal *fvSide, const zqreal *pmt, zqreal *guess,
                 bool *reversed) {
  Errors e = ERNone;
  zqreal g = *start;
  if (!zqIsFinite(&g) || fLE(&g, &ZQ_N1)) g = ZQ_0;
  *reversed = false;
  if (!IsZero(*pvSide) && !SameSign(*pvSide, *pmt)) {
    std::swap(*pvSide, *fvSide);
    *reversed = true;
    if (!IsZero(g)) g = Neg(Div(g, Add(ZQ_1, g, e), e));
  }
  const zqreal size = Abs(g);
  if (Failed(e) || fLT(&size, &kSmallestStart) || !fLT(&size, &ZQ_1) || Exponent(*pmt) >= 3) g = ZQ_0;
  *guess = g;
  return ERNone;
}

Errors TVMIStep(const zqreal *i, const zqreal *L, const zqreal *K, zqreal *next) {
  Errors e = ERNone;
  zqreal lnL = Ln(*L, e);
  if (Failed(e) || !IsFiniteValue(lnL)) return ERNoSol;
  zqreal t = Mul(*K, lnL, e), power{}, E{};
  e = MaxErr(e, fiexpm(&t, &power, &E));
  if (!IsFiniteValue(E)) return EROverflow;
  if (fEQ(&E, &ZQ_N1)) return ERUnderflow;
  const zqreal onePlusI = Add(ZQ_1, *i, e);
  // Close to the old rate, i + (1+i)E keeps the digits that (1+i)e^t - 1 would cancel.
  if (IsZero(E) || Exponent(E) < -1)
    *next = Add(*i, Mul(onePlusI, E, e), e);
  else
    *next = Sub(Mul(onePlusI, power, e), ZQ_1, e);
  return e;
}

bool TVMISettled(const zqreal *old, const zqreal *next, int *closeCount) {
  if (fEQ(next, old)) return true;
  if (IsZero(*next)) return false;
  Errors e = ERNone;
  const int32_t x = Exponent(Div(Sub(*next, *old, e), *next, e));
  if (x < -12) return true;
  return x == -12 && ++*closeCount >= 16;
}

Errors TVMI(const zqreal *N, zqreal *IPYR, const zqreal *PV, const zqreal *PMT, const zqreal *FV, const zqreal *PYR,
            const zqreal *CYR, bool begin, TVMCancelCB cancel, int mode) {
  const zqreal estimate = *IPYR;
  StoreNaN(IPYR);
  Errors e = TVMValidate(N, &ZQ_0, PV, PMT, FV, PYR, CYR, nullptr);
  if (Failed(e)) return Fail(IPYR, e);
  if (mode < TVMOddNone || mode > TVMOddSimple) return Fail(IPYR, ERInvalidInput);

  zqreal n = *N, f = ZQ_0;
  if (mode != TVMOddNone) {
    n = IntPart(*N);
    f = FracPart(*N);
    if (IsZero(f)) mode = TVMOddNone;
  }
  // Fold the payment shift into the ends: A(i) + FV' = 0.
  zqreal pvSide = begin ? Add(*PV, *PMT, e) : *PV;
  zqreal fvSide = begin ? *FV : Add(*FV, *PMT, e);

  if (IsNeg(n) || IsZero(n)) return Fail(IPYR, ERInvalidN);
  if (!IsZero(*PMT)) {
    if (fLE(&n, &ZQ_0p99999) || Exponent(n) > 8) return Fail(IPYR, ERInvalidN);
    if (fLT(&n, &ZQ_1)) n = ZQ_1;
  }

  zqreal i{};
  const bool closedForm = fEQ(N, &ZQ_1) || IsZero(*PMT);
  if (closedForm) {
    if (IsZero(pvSide) && IsZero(fvSide)) return Fail(IPYR, ERMainyNoSol);
    if (IsZero(pvSide) || IsZero(fvSide) || SameSign(pvSide, fvSide)) return Fail(IPYR, ERNoSol);
  } else if (!IsZero(pvSide) && !IsZero(fvSide) && SameSign(pvSide, fvSide)) {
    return Fail(IPYR, ERMainyNoSol);
  }

  if (closedForm && mode != TVMOddSimple) {
    // (1+i)^N = -FV'/PV'. With compound interest over the odd period the exponent is the whole N.
    i = Expm1(Div(Ln(Neg(Div(fvSide, pvSide, e)), e), *N, e), e);
    if (Failed(e) || !IsFiniteValue(i)) return Fail(IPYR, Failed(e) ? e : ERNoSol);
  } else {
    // Newton's method; simple interest over an odd period has no closed form, so it iterates too.
    zqreal start{};
    TVMRatePerPayment(&estimate, PYR, CYR, &start);
    bool reversed;
    TVMIGuess(&start, &pvSide, &fvSide, PMT, &i, &reversed);
    zqreal &oddSlot = reversed ? fvSide : pvSide;
    const zqreal nLess1 = Sub(n, ZQ_1, e);
    int closeCount = 0;
    for (int k = 0;; ++k) {
      if (k == TVMMaxRatePasses) return Fail(IPYR, ERNoSol);
      zqreal shown = i;
      if (cancel != nullptr && cancel(k, &shown)) return Fail(IPYR, ERUserBreak);
      Errors pe = ERNone;
      if (mode != TVMOddNone) oddSlot = OddPeriodPV(*PV, *PMT, i, f, mode, reversed, begin, pe);
      zqreal S1{}, P1{}, S{}, J{}, K{}, L{}, next{};
      pe = MaxErr(pe, TVMCompound(&i, &nLess1, &S1, &P1));
      if (Failed(pe)) return Fail(IPYR, pe);
      const zqreal onePlusI = Add(ZQ_1, i, pe);
      const zqreal A = Mul(onePlusI, Add(Mul(*PMT, S1, pe), Mul(pvSide, P1, pe), pe), pe);
      pe = MaxErr(pe, TVMCompound(&i, &n, &S, nullptr));
      pe = MaxErr(pe, TVMAnnuitySlope(&n, &i, &S, &J));
      if (Failed(pe)) return Fail(IPYR, pe);
      // M = dA/d ln(1+i).
      const zqreal M = Add(Mul(Mul(onePlusI, J, pe), *PMT, pe), Mul(n, A, pe), pe);
      pe = MaxErr(pe, IterationQuotient(A, M, &K));
      if (!Failed(pe)) pe = MaxErr(pe, IterationQuotient(Neg(fvSide), A, &L));
      if (!Failed(pe)) pe = MaxErr(pe, TVMIStep(&i, &L, &K, &next));
      if (Failed(pe)) return Fail(IPYR, pe);
      const bool settled = TVMISettled(&i, &next, &closeCount);
      i = next;
      if (settled) break;
    }
    if (reversed) {
      if (fLE(&i, &ZQ_N0p9999999999)) return Fail(IPYR, EROverflow);
      zqreal forward{};
      Errors qe = IterationQuotient(i, Add(ZQ_1, i, e), &forward);
      if (Failed(qe)) return Fail(IPYR, qe);
      i = Neg(forward);
    }
  }
  zqreal rate{};
  e = MaxErr(e, TVMAnnualRate(&i, PYR, CYR, &rate));
  if (Failed(e) || !IsFiniteValue(rate)) return Fail(IPYR, Failed(e) ? e : EROverflow);
  return StoreRounded(IPYR, rate, e);
}
