// Yield to maturity: closed forms for one payment left and for zero coupons, otherwise Newton's
// method on the logarithms as in the TVM rate search.
//
// With a = -(price + accrued interest), b = CALL + coupon and the coupons due f, f+1, ..., N+f
// periods after settlement, the yield y satisfies a(1+y)^(N+f) + cpn(1+y)s(N,y) + b = 0. The search
// runs in reversed time, on j = -y/(1+y), where the equation reads
//   (1+j)^f (b(1+j)^N + cpn s(N,j)) = -a.
#include "numlib/finance_bond.h"
#include "numlib/finance_internal.h"
#include "numlib/finance_tvm.h"

using namespace finance;

namespace {

// Passes whose relative change has an exponent of exactly -12 count from here towards 16.
constexpr int kCloseCountStart = 10;

Errors Fail(zqreal *out, Errors e) {
  StoreNaN(out);
  return e;
}

// q = num/den for the iteration: division by zero is 31, a non-finite quotient 3.
Errors IterationQuotient(const zqreal &num, const zqreal &den, zqreal *q) {
  if (IsZero(den)) return ERInfiniteResult;
  Errors e = ERNone;
  *q = Div(num, den, e);
  if (Failed(e) || !IsFiniteValue(*q)) return EROverflow;
  return e;
}

// The periodic yield by Newton's method in reversed time.
Errors YieldSearch(const zqreal &N, const zqreal &f, const zqreal &a, const zqreal &b, const zqreal &cpn,
                   TVMCancelCB cancel, zqreal *y) {
  zqreal j = ZQ_0;
  int closeCount = kCloseCountStart;
  for (int k = 0;; ++k) {
    if (k == TVMMaxRatePasses) return ERNoSol;
    zqreal shown = j;
    if (cancel != nullptr && cancel(k, &shown)) return ERUserBreak;
    Errors e = ERNone;
    zqreal S, P, J, ratio, F, L, next;
    e = MaxErr(e, TVMCompound(&j, &N, &S, &P));
    if (!Failed(e)) e = MaxErr(e, TVMAnnuitySlope(&N, &j, &S, &J));
    if (Failed(e)) return e;
    const zqreal onePlusJ = Add(ZQ_1, j, e);
    const zqreal C = Add(Mul(cpn, S, e), Mul(b, P, e), e);
    // E = dC/d ln(1+j), so 1/F = E/C + f is the slope of ln((1+j)^f C).
    const zqreal E = Add(Mul(N, Sub(C, cpn, e), e), Mul(Mul(onePlusJ, J, e), cpn, e), e);
    e = MaxErr(e, IterationQuotient(E, C, &ratio));
    const zqreal slope = Add(ratio, f, e);
    if (!Failed(e)) e = MaxErr(e, IterationQuotient(ZQ_1, slope, &F));
    const zqreal target = Neg(Mul(a, Exp(Neg(Mul(f, Ln1p(j, e), e)), e), e));
    if (!Failed(e)) e = MaxErr(e, IterationQuotient(target, C, &L));
    if (!Failed(e)) e = MaxErr(e, TVMIStep(&j, &L, &F, &next));
    if (Failed(e)) return e;
    const bool settled = TVMISettled(&j, &next, &closeCount);
    j = next;
    if (settled) break;
  }
  if (fLE(&j, &ZQ_N0p9999999999)) return EROverflow;
  Errors e = ERNone;
  zqreal forward;
  const zqreal onePlusJ = Add(ZQ_1, j, e);
  e = MaxErr(e, IterationQuotient(j, onePlusJ, &forward));
  if (!Failed(e)) *y = Neg(forward);
  return e;
}

}  // namespace

Errors BONDYtm(const zqreal *SETT, const zqreal *MAT, const zqreal *PRICE, zqreal *YIELD, const zqreal *COUPON,
               const zqreal *CALL, bool annual, bool dateFormat, bool basis360, TVMCancelCB cancel) {
  const zqreal start = *YIELD;
  StoreNaN(YIELD);
  zqreal N, f;
  Errors e = BONDCouponPeriod(SETT, MAT, annual, dateFormat, basis360, &N, &f);
  if (Failed(e)) return e;
  if (!zqIsFinite(PRICE) || !zqIsFinite(COUPON) || !zqIsFinite(CALL) || IsNeg(*PRICE)) return ERInvalidInput;
  const zqreal p = annual ? ZQ_1 : ZQ_2;
  const zqreal cpn = Div(*COUPON, p, e);
  const zqreal Pd = Add(*PRICE, Mul(Sub(ZQ_1, f, e), cpn, e), e);
  const zqreal a = Neg(Pd), b = Add(*CALL, cpn, e);
  const zqreal perYear = Mul(ZQ_100, p, e);

  zqreal y;
  if (IsZero(N)) {
    // One payment left, discounted with simple interest.
    if (IsZero(Pd)) return Fail(YIELD, ERMainyNoSol);
    y = Div(Sub(Div(b, Pd, e), ZQ_1, e), f, e);
    if (Failed(e) || !IsFiniteValue(y)) return Fail(YIELD, ERNoSol);
  } else if (IsZero(f)) {
    Store(YIELD, start);
    const zqreal pv = Neg(*PRICE);
    return TVMI(&N, YIELD, &pv, &cpn, CALL, &p, &p, false, cancel, TVMOddNone);
  } else if (IsZero(*COUPON)) {
    if (IsZero(a)) return Fail(YIELD, IsZero(b) ? ERMainyNoSol : ERNoSol);
    if (IsZero(b) || SameSign(a, b)) return Fail(YIELD, ERNoSol);
    y = Expm1(Div(Ln(Neg(Div(b, a, e)), e), Add(N, f, e), e), e);
    if (Failed(e) || !IsFiniteValue(y)) return Fail(YIELD, Failed(e) ? e : ERNoSol);
  } else {
    if (!IsZero(a) && !IsZero(b) && SameSign(a, b)) return Fail(YIELD, ERMainyNoSol);
    e = MaxErr(e, YieldSearch(N, f, a, b, cpn, cancel, &y));
    if (Failed(e)) return Fail(YIELD, e);
  }
  const zqreal yield = Mul(perYear, y, e);
  if (Failed(e) || !IsFiniteValue(yield)) return Fail(YIELD, Failed(e) ? e : EROverflow);
  return StoreRounded(YIELD, yield, e);
}
