// Amortization of a range of payments, stepwise with rounding to the currency's decimals for
// ordinary loans, in closed form otherwise.
#include "numlib/finance_amort.h"
#include "numlib/finance_internal.h"
#include "numlib/finance_tvm.h"

using namespace finance;

namespace {

constexpr int kMaxRoundedDigits = 10;

// The negated balance after k payments (what would settle the loan then).
Errors AmortBalance(const zqreal &k, const zqreal *IPYR, const zqreal *PV, const zqreal *PMT, const zqreal *PYR,
                    const zqreal *CYR, bool begin, zqreal *out) {
  if (fLT(&k, &ZQ_1)) {
    *out = Neg(*PV);
    return ERNone;
  }
  if (!begin) return TVMFV(&k, IPYR, PV, PMT, out, PYR, CYR, false);
  // The first payment is made at once: k - 1 end-of-period payments on PV + PMT.
  Errors e = ERNone;
  const zqreal pv = Add(*PV, *PMT, e);
  const zqreal periods = Sub(k, ZQ_1, e);
  return MaxErr(e, TVMFV(&periods, IPYR, &pv, PMT, out, PYR, CYR, false));
}

// Balances b0 after `before` payments and b after `last` payments, stepping payment by payment with
// the payment and every balance rounded to `digits` decimals; paid receives the rounded payment.
Errors SteppedBalances(const zqreal &pv, const zqreal &pmt, const zqreal &i, bool begin, int before, int last,
                       int digits, zqreal *b0, zqreal *b, zqreal *paid) {
  Errors e = ERNone;
  *paid = RoundPlaces(pmt, digits, e);
  const zqreal growth = Add(ZQ_1, i, e);
  zqreal bal = pv;
  if (before == 0) *b0 = bal;
  for (int k = 1; k <= last; ++k) {
    if (k != 1 || !begin) bal = RoundPlaces(Mul(bal, growth, e), digits, e);
    bal = RoundPlaces(Add(bal, *paid, e), digits, e);
    if (k == before) *b0 = bal;
  }
  *b = bal;
  return e;
}

}  // namespace

Errors TVMAMORT(zqreal *start, const zqreal *count, const zqreal *N, const zqreal *IPYR, zqreal *balance,
                const zqreal *PMT, const zqreal *PYR, const zqreal *CYR, bool begin, zqreal *principal,
                zqreal *interest, int digits) {
  StoreNaN(principal);
  StoreNaN(interest);
  const zqreal pv = *balance;
  zqreal i;
  Errors e = TVMValidate(N, IPYR, &pv, PMT, &ZQ_0, PYR, CYR, &i);
  if (Failed(e)) return e;
  if (!IsInteger(*start) || !IsInteger(*count) || IsNeg(*count) || fLT(N, start) || fLT(start, &ZQ_1))
    return ERInvalidN;

  const zqreal before = Sub(*start, ZQ_1, e);
  zqreal last = Add(before, *count, e);
  if (fLT(N, &last)) last = *N;
  const zqreal made = Sub(last, before, e);

  zqreal b0, b, pmt;
  if (digits >= 0 && digits <= kMaxRoundedDigits && fLE(&last, &ZQ_480)) {
    e = MaxErr(e, SteppedBalances(pv, *PMT, i, begin, fZQToInt(&before), fZQToInt(&last), digits, &b0, &b, &pmt));
  } else {
    pmt = *PMT;
    e = MaxErr(e, AmortBalance(before, IPYR, &pv, PMT, PYR, CYR, begin, &b0));
    if (!Failed(e)) e = MaxErr(e, AmortBalance(last, IPYR, &pv, PMT, PYR, CYR, begin, &b));
    b0 = Neg(b0);
    b = Neg(b);
    fMakeZeroIfClose(&b, &pv);
  }
  if (Failed(e)) return e;
  const zqreal paidPrincipal = Sub(b, b0, e);
  const zqreal paidInterest = Sub(Mul(made, pmt, e), paidPrincipal, e);
  if (Failed(e)) return e;
  Errors out = StoreRounded(principal, paidPrincipal, e);
  out = MaxErr(out, StoreRounded(interest, paidInterest, e));
  Store(start, last);
  return MaxErr(out, StoreRounded(balance, b, e));
}

Errors TVMAMORTLoop(const zqreal *start, const zqreal *size, const zqreal *N, const zqreal *IPYR, const zqreal *PV,
                    const zqreal *PMT, const zqreal *PYR, const zqreal *CYR, bool begin, int digits,
                    TVMAmortCB callback, void *context) {
  if (callback == nullptr) return ERNone;
  Errors e = TVMValidate(N, IPYR, PV, PMT, &ZQ_0, PYR, CYR, nullptr);
  if (Failed(e)) return e;
  // A group of fewer than one payment would never advance.
  if (!IsInteger(*start) || !IsInteger(*size) || fLT(N, start) || fLT(size, &ZQ_1)) return ERInvalidN;
  zqreal first = *start;
  while (fLE(&first, N)) {
    zqreal last = first, balance = *PV, principal, interest;
    e = MaxErr(e, TVMAMORT(&last, size, N, IPYR, &balance, PMT, PYR, CYR, begin, &principal, &interest, digits));
    if (Failed(e)) return e;
    e = MaxErr(e, callback(context, &first, &last, &balance, &principal, &interest));
    if (Failed(e) || fEQ(&last, N)) return e;
    first = Add(last, ZQ_1, e);
  }
  return e;
}
