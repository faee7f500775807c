// Bond price from yield, accrued interest and duration.
#include <initializer_list>

#include "numlib/finance_bond.h"
#include "numlib/finance_internal.h"
#include "numlib/finance_tvm.h"

using namespace finance;

namespace {

bool AllFinite(std::initializer_list<const zqreal *> values) {
  for (const zqreal *v : values)
    if (!zqIsFinite(v)) return false;
  return true;
}

zqreal CouponsPerYear(bool annual) { return annual ? ZQ_1 : ZQ_2; }

}  // namespace

Errors BONDPrice(const zqreal *SETT, const zqreal *MAT, zqreal *PRICE, const zqreal *YIELD, const zqreal *COUPON,
                 const zqreal *CALL, bool annual, bool dateFormat, bool basis360, bool unrounded) {
  // Not-a-number goes in first, so every early return below leaves a failed PRICE behind without
  // extra cleanup.
  StoreNaN(PRICE);
  zqreal N, f, later;
  Errors e = BONDCouponPeriod(SETT, MAT, annual, dateFormat, basis360, &N, &f);
  if (Failed(e)) return e;
  if (!AllFinite({YIELD, COUPON, CALL})) return ERInvalidInput;
  const zqreal p = CouponsPerYear(annual);
  const zqreal cpn = Div(*COUPON, p, e);
  // With the TVM sign convention the N later coupons and CALL come back as a negative present
  // value, so subtracting `later` below adds their worth to the coupon.
  e = MaxErr(e, TVMPVCore(&N, YIELD, &later, &cpn, CALL, &p, &p, false));
  if (Failed(e)) return e;
  // The value at the next coupon date of that coupon and of everything after it.
  zqreal G = Sub(cpn, later, e);
  const zqreal y = Div(Div(*YIELD, ZQ_100, e), p, e);
  // The discounting below needs 1 + y above zero, both for Ln1p and for the divisor; a periodic
  // yield of -100% or less stops here.
  if (fLE(&y, &ZQ_N1)) return ERInvalidI;
  // Back to settlement: simple interest when only the last coupon remains.
  if (fLT(&N, &ZQ_1))
    G = Div(G, Add(ZQ_1, Mul(y, f, e), e), e);
  else
    G = Mul(G, Exp(Neg(Mul(f, Ln1p(y, e), e)), e), e);
  // The seller's share of the running coupon, for the elapsed part 1 - f of the period. With
  // COUPON 6 paid twice a year and f = 0.25, cpn is 3 and the accrued interest 0.75 * 3 = 2.25.
  const zqreal accrued = Mul(Sub(ZQ_1, f, e), cpn, e);
  const zqreal price = Sub(G, accrued, e);
  if (Failed(e)) return e;
  // BONDDuration takes this path, so that its quotient is not built on an already rounded price.
  if (unrounded) {
    Store(PRICE, price);
    return e;
  }
  return StoreRounded(PRICE, price, e);
}

Errors BONDAccrued(const zqreal *SETT, const zqreal *MAT, const zqreal *YIELD, const zqreal *COUPON, const zqreal *CALL,
                   zqreal *AI, bool annual, bool dateFormat, bool basis360) {
  StoreNaN(AI);
  zqreal N, f;
  Errors e = BONDCouponPeriod(SETT, MAT, annual, dateFormat, basis360, &N, &f);
  if (Failed(e)) return e;
  if (!zqIsFinite(COUPON)) return ERInvalidInput;
  const zqreal accrued = Mul(Sub(ZQ_1, f, e), Div(*COUPON, CouponsPerYear(annual), e), e);
  return Failed(e) ? e : StoreRounded(AI, accrued, e);
}

Errors BONDDuration(const zqreal *SETT, const zqreal *MAT, const zqreal *YIELD, const zqreal *COUPON,
                    const zqreal *CALL, bool annual, bool dateFormat, bool basis360, zqreal *MODDUR, zqreal *DUR) {
  StoreNaN(MODDUR);
  StoreNaN(DUR);
  zqreal N, f;
  Errors e = BONDCouponPeriod(SETT, MAT, annual, dateFormat, basis360, &N, &f);
  if (Failed(e)) return e;
  if (!AllFinite({YIELD, COUPON, CALL})) return ERInvalidInput;
  const zqreal p = CouponsPerYear(annual);
  const zqreal y = Div(Div(*YIELD, ZQ_100, e), p, e);
  if (fLE(&y, &ZQ_N1)) return ERInvalidI;
  const zqreal cpn = Div(*COUPON, p, e), &K = *CALL;
  const zqreal n = Add(N, ZQ_1, e);  // coupons still to be paid
  // Periods from settlement to the last payment, which equals N + f: with N = 3 and f = 0.5, n is
  // 4 and nf1 is 3.5.
  const zqreal nf1 = Sub(Add(n, f, e), ZQ_1, e);
  zqreal D;
  if (fEQ(&n, &ZQ_1)) {
    // A single payment is worth (K + cpn)/(1 + f y); D starts as minus its derivative with respect
    // to y, and is divided by p and the price further down.
    const zqreal discount = Add(ZQ_1, Mul(f, y, e), e);
    D = Div(Mul(Add(K, cpn, e), f, e), Mul(discount, discount, e), e);
    zqreal price;
    e = MaxErr(e, BONDPrice(SETT, MAT, &price, YIELD, COUPON, CALL, annual, dateFormat, basis360, true));
    if (Failed(e)) return e;
    D = Div(Div(D, p, e), price, e);
  } else if (IsZero(y)) {
    // Without discounting, each payment is weighted by its time alone. The coupon times f, f+1,
    // ..., f+n-1 add up to n(n + 2f - 1)/2: for n = 3 and f = 0.5 that is 0.5 + 1.5 + 2.5 = 4.5.
    // The general formula cannot serve here, as its denominator has the factor y.
    const zqreal total = Add(K, Mul(n, cpn, e), e);
    const zqreal coupons = Div(Mul(Mul(cpn, n, e), Sub(Add(n, Mul(ZQ_2, f, e), e), ZQ_1, e), e), ZQ_2, e);
    D = IsZero(total) ? ZQ_0 : Div(Div(Add(coupons, Mul(K, nf1, e), e), total, e), p, e);
  } else {
    const zqreal onePlusY = Add(ZQ_1, y, e);
    // Expm1 and Ln1p keep the digits that forming (1+y)^n and then subtracting 1 would lose for a
    // small y.
    const zqreal growth = Expm1(Mul(n, Ln1p(y, e), e), e);  // (1+y)^n - 1
    // The time-weighted payments, with numerator and denominator both scaled by y^2 (1+y)^(N+f),
    // so that no separate discount factors or divisions by y remain. The extra factor 1 + y in
    // `den` makes the quotient the modified duration, and dividing by p turns periods into years.
    const zqreal num = Sub(Mul(Mul(K, nf1, e), Mul(y, y, e), e),
                           Mul(cpn, Sub(Mul(n, y, e), Mul(Add(ZQ_1, Mul(f, y, e), e), growth, e), e), e), e);
    const zqreal den = Mul(Mul(y, onePlusY, e), Add(Mul(cpn, growth, e), Mul(K, y, e), e), e);
    D = Div(Div(num, den, e), p, e);
  }
  if (Failed(e) || !IsFiniteValue(D)) return Failed(e) ? e : EROverflow;
  // D is the modified duration; multiplying by 1 + y, the periodic factor, undoes the division
  // that set it apart from the Macaulay one.
  const zqreal macaulay = Mul(Add(ZQ_1, y, e), D, e);
  Errors out = StoreRounded(MODDUR, D, e);
  return MaxErr(out, StoreRounded(DUR, macaulay, e));
}
