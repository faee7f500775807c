// Discounted payback: the time, in periods, at which the discounted balance of the flows first
// leaves the sign of the initial flow.
#include "numlib/finance_cashflow.h"
#include "numlib/finance_cashflow_internal.h"
#include "numlib/finance_internal.h"

using namespace finance;

namespace {

constexpr int32_t kCountLimitExponent = 500;

// A balance this close to zero counts as paid back exactly.
bool Settled(const zqreal &D) {
  const zqreal size = Abs(D);
  return fLE(&size, &ZQ_0p00001);
}

// Payback inside the last period: b - 2 + (amount - D)/amount, the part of the last flow needed to
// bring the balance to zero; b counts the flows up to the one that crossed.
zqreal PartialPayback(const zqreal &b, const zqreal &amount, const zqreal &D, Errors &e) {
  return Add(Sub(b, ZQ_2, e), Div(Sub(amount, D, e), amount, e), e);
}

// The crossing lies among the k flows of a group entered with balance D (b flows before it):
// bisects on the number of flows taken from the group.
Errors PaybackInGroup(const zqreal &D, const zqreal &Dk, const zqreal &amount, const zqreal &k, const zqreal &i,
                      const zqreal &b, zqreal *payback) {
  Errors e = ERNone;
  zqreal lo = ZQ_0, hi = k, Dhi = Dk;
  const bool loNeg = IsNeg(D);
  for (;;) {
    const zqreal mid = RoundPlaces(Div(Add(lo, hi, e), ZQ_2, e), 0, e);
    if (fEQ(&mid, &lo) || fEQ(&mid, &hi)) break;
    zqreal Dmid;
    e = MaxErr(e, IRRDPBGroup(&D, &amount, &mid, &i, &Dmid));
    if (Failed(e)) return e;
    if (Settled(Dmid)) {
      *payback = Add(Sub(b, ZQ_1, e), mid, e);
      return e;
    }
    if (IsNeg(Dmid) != loNeg) {
      hi = mid;
      Dhi = Dmid;
    } else {
      lo = mid;
    }
  }
  *payback = PartialPayback(Add(b, hi, e), amount, Dhi, e);
  return e;
}

}  // namespace

Errors IRRDPBGroup(const zqreal *D, const zqreal *amount, const zqreal *k, const zqreal *i, zqreal *out) {
  zqreal S, P;
  Errors e = TVMCompound(i, k, &S, &P);
  if (Failed(e)) return e;
  Store(out, Add(Mul(*D, P, e), Mul(*amount, S, e), e));
  return e;
}

Errors IRRDPB(void *data, void *context, unsigned n, TCashFlowGetCB get, const zqreal *IPYR, const zqreal *PYR,
              zqreal *payback) {
  StoreNaN(payback);
  zqreal i;
  Errors e = CashFlowRate(IPYR, PYR, &i);
  if (Failed(e)) return e;
  const zqreal growth = Add(ZQ_1, i, e);
  zqreal D = ZQ_0, b = ZQ_0, amount = ZQ_0;
  bool started = false, referenceNeg = false, crossed = false;
  for (unsigned g = 0; g < n && !crossed; ++g) {
    zqreal k;
    e = MaxErr(e, ReadGroup(data, context, n, get, g, &amount, &k));
    if (Failed(e)) return e;
    if (IsZero(k)) continue;
    if (!started) {
      started = true;
      referenceNeg = IsNeg(amount);
    }
    if (fEQ(&k, &ZQ_1)) {
      D = Add(Mul(D, growth, e), amount, e);
      b = Add(b, ZQ_1, e);
    } else {
      zqreal next;
      e = MaxErr(e, IRRDPBGroup(&D, &amount, &k, &i, &next));
      if (Failed(e)) return e;
      if (!IsZero(D) && !IsZero(next) && !SameSign(D, next)) {
        zqreal result;
        e = MaxErr(e, PaybackInGroup(D, next, amount, k, i, b, &result));
        return Failed(e) ? e : StoreRounded(payback, result, e);
      }
      b = Add(b, k, e);
      if (Exponent(b) >= kCountLimitExponent) return ERInvalidInput;
      D = next;
    }
    if (Failed(e)) return e;
    crossed = IsZero(D) || IsNeg(D) != referenceNeg;
  }
  if (!crossed) return IsZero(b) ? ERInsufisantData : ERNoPayback;
  zqreal result;
  if (fEQ(&b, &ZQ_1))
    result = ZQ_1;
  else if (Settled(D))
    result = Sub(b, ZQ_1, e);
  else
    result = PartialPayback(b, amount, D, e);
  return Failed(e) ? e : StoreRounded(payback, result, e);
}
