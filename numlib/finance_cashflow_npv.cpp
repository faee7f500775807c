// Cash-flow totals and the present-value family: NPV with its derivative, NUS and NFV.
#include "numlib/finance_cashflow.h"
#include "numlib/finance_cashflow_internal.h"
#include "numlib/finance_internal.h"

using namespace finance;

namespace finance {

Errors ReadGroup(void *data, void *context, unsigned n, TCashFlowGetCB get, unsigned index, zqreal *amount,
                 zqreal *count) {
  const zqreal *group = get(data, context, n, index);
  if (group == nullptr || !zqIsFinite(&group[0]) || !IsInteger(group[1]) || IsNeg(group[1])) return ERInvalidInput;
  *amount = group[0];
  *count = group[1];
  return ERNone;
}

Errors CashFlowRate(const zqreal *rate, const zqreal *PYR, zqreal *i) {
  if (!zqIsFinite(rate) || !zqIsFinite(PYR)) return ERInvalidInput;
  if (IsNeg(*PYR) || IsZero(*PYR) || !fiInteger(PYR)) return ERInvalidPPYR;
  Errors e = ERNone;
  *i = Div(Div(*rate, *PYR, e), ZQ_100, e);
  if (Failed(e)) return e;
  return fLE(i, &ZQ_N1) ? ERInvalidI : e;
}

}  // namespace finance

Errors IRRTOTAL(void *data, void *context, unsigned n, TCashFlowGetCB get, zqreal *total, zqreal *count) {
  Errors e = ERNone;
  zqreal sum = ZQ_0, periods = ZQ_0;
  for (unsigned g = 0; g < n && !Failed(e); ++g) {
    zqreal amount, k;
    e = MaxErr(e, ReadGroup(data, context, n, get, g, &amount, &k));
    if (Failed(e)) break;
    sum = Add(sum, Mul(amount, k, e), e);
    periods = Add(periods, k, e);
  }
  if (Failed(e)) {
    StoreNaN(total);
    StoreNaN(count);
    return e;
  }
  Errors out = StoreRounded(total, sum, e);
  return MaxErr(out, StoreRounded(count, periods, e));
}

Errors IRRNPVCore(void *data, void *context, unsigned n, TCashFlowGetCB get, const zqreal *i, zqreal *NPV, zqreal *dNPV,
                  zqreal *NPVbefore, zqreal *onePlusI, zqreal *T) {
  Errors e = ERNone;
  zqreal npv = ZQ_0, slope = ZQ_0, time = ZQ_N1;
  const zqreal c = Add(ZQ_1, *i, e);
  bool any = false;
  // Backwards: npv is the value one period before the current group of all flows from it on, and
  // slope the derivative of (1+i)*npv.
  for (unsigned g = n; g-- > 0 && !Failed(e);) {
    zqreal amount, k;
    e = MaxErr(e, ReadGroup(data, context, n, get, g, &amount, &k));
    if (Failed(e) || IsZero(k)) continue;
    any = true;
    time = Add(time, k, e);
    if (fEQ(&k, &ZQ_1)) {
      slope = Div(Sub(slope, npv, e), c, e);
      npv = Div(Add(amount, npv, e), c, e);
      continue;
    }
    // h = (1+i)^-k, S = (h - 1)/i, so the k flows add amount*(1 - h)/i = -amount*S.
    zqreal S, h, J;
    e = MaxErr(e, TVMCompound(i, &k, &S, &h, true));
    if (Failed(e)) break;
    npv = Sub(Mul(npv, h, e), Mul(amount, S, e), e);
    // The flows' part of the derivative is amount*(k h - a)/i = amount*(-k a + (k - a)/i) with
    // a = -S; (k - a)/i is taken as minus the annuity slope at -k, which stays exact near i = 0.
    const zqreal negK = Neg(k);
    e = MaxErr(e, TVMAnnuitySlope(&negK, i, &S, &J));
    slope = Sub(Sub(Mul(slope, h, e), Mul(k, npv, e), e), Mul(amount, J, e), e);
  }
  if (!Failed(e) && !any) e = ERInsufisantData;
  if (Failed(e)) {
    StoreNaN(NPV);
    StoreNaN(dNPV);
    StoreNaN(onePlusI);
    return e;
  }
  Store(NPVbefore, npv);
  Store(onePlusI, c);
  Store(NPV, Mul(npv, c, e));
  Store(dNPV, slope);
  Store(T, time);
  return e;
}

Errors IRRNPVNUSNFV(void *data, void *context, unsigned n, TCashFlowGetCB get, const zqreal *IPYR, const zqreal *PYR,
                    zqreal *NPV, zqreal *NUS, zqreal *NFV) {
  StoreNaN(NPV);
  StoreNaN(NUS);
  StoreNaN(NFV);
  zqreal i, npv, T, S, P;
  Errors e = CashFlowRate(IPYR, PYR, &i);
  if (!Failed(e)) e = MaxErr(e, IRRNPVCore(data, context, n, get, &i, &npv, nullptr, nullptr, nullptr, &T));
  // S = ((1+i)^-T - 1)/i = -a(T,i) and P = (1+i)^-T.
  if (!Failed(e)) e = MaxErr(e, TVMCompound(&i, &T, &S, &P, true));
  if (Failed(e)) return e;
  Errors out = StoreRounded(NPV, npv, e);
  if (NFV != nullptr) {
    Errors fe = e;
    zqreal nfv = Div(npv, P, fe);
    out = MaxErr(out, Failed(fe) ? fe : StoreRounded(NFV, nfv, fe));
  }
  if (NUS != nullptr) {
    // A single flow at time 0 (T = 0) has no uniform series: division by zero.
    Errors ue = e;
    zqreal nus = Div(npv, Neg(S), ue);
    out = MaxErr(out, Failed(ue) ? ue : StoreRounded(NUS, nus, ue));
    if (Failed(ue)) StoreNaN(NUS);
  }
  return out;
}
