// Internal rate of return: a starting rate from the shape of the cumulative flows, then Newton's
// method on the NPV seen from the start of the flows' second segment.
#include "numlib/finance_cashflow.h"
#include "numlib/finance_cashflow_internal.h"
#include "numlib/finance_internal.h"

using namespace finance;

namespace {

// Result of one scan of the cumulative flows.
struct Scan {
  zqreal total = ZQ_0;
  unsigned peak = 0;     // index of the group at which the running sum last reached a new maximum
  bool change = false;   // the running sum went negative
  bool restart = false;  // ...and came back: more than one change, no usable estimate
};

// Accumulates amount*count in the given direction, oriented so that the first non-zero value is
// positive.
Errors ScanFlows(void *data, void *context, unsigned n, TCashFlowGetCB get, bool forward, Scan *scan) {
  Errors e = ERNone;
  bool oriented = false, negate = false;
  zqreal best = ZQ_0;
  for (unsigned step = 0; step < n; ++step) {
    const unsigned g = forward ? step : n - 1 - step;
    zqreal amount, k;
    e = MaxErr(e, ReadGroup(data, context, n, get, g, &amount, &k));
    if (Failed(e)) return e;
    zqreal v = Mul(amount, k, e);
    if (!oriented) {
      if (IsZero(v)) continue;
      oriented = true;
      negate = IsNeg(v);
      scan->total = best = negate ? Neg(v) : v;
      continue;
    }
    scan->total = Add(scan->total, negate ? Neg(v) : v, e);
    if (fLT(&best, &scan->total)) {
      best = scan->total;
      scan->peak = g;
    }
    if (IsNeg(scan->total)) {
      scan->change = true;
    } else if (scan->change) {
      scan->restart = true;
      return e;
    }
  }
  return e;
}

// Two-segment estimate: the flows up to the peak group (the first group for peak 0) and the rest,
// each reduced to its sum W and mean time t, give r = (-W2/W1)^(1/(t1 + t2)) - 1. K receives the
// time of the first flow of the second segment. An unusable estimate gives r = 0.
Errors SegmentEstimate(void *data, void *context, unsigned n, TCashFlowGetCB get, unsigned peak, zqreal *r, zqreal *K) {
  Errors e = ERNone;
  zqreal time = ZQ_0, W = ZQ_0, Tw = ZQ_0, W1 = ZQ_0, Tw1 = ZQ_0;
  bool split = false;
  for (unsigned g = 0; g < n; ++g) {
    zqreal amount, k;
    e = MaxErr(e, ReadGroup(data, context, n, get, g, &amount, &k));
    if (Failed(e)) return e;
    const zqreal v = Mul(amount, k, e);
    if (!IsZero(v)) {
      W = Add(W, v, e);
      const zqreal meanTime = Add(time, Div(Sub(k, ZQ_1, e), ZQ_2, e), e);
      Tw = Add(Tw, Mul(v, meanTime, e), e);
    }
    time = Add(time, k, e);
    if (!split && (g + 1 == peak || (peak == 0 && g == 0))) {
      split = true;
      W1 = W;
      Tw1 = Tw;
      *K = time;
      W = Tw = ZQ_0;
    }
  }
  Errors ee = e;
  zqreal delta = Add(Div(Tw1, W1, ee), Div(Tw, W, ee), ee);
  if (IsZero(delta)) delta = ZQ_Min_L;
  zqreal estimate = Expm1(Div(Ln(Neg(Div(W, W1, ee)), ee), delta, ee), ee);
  *r = Failed(ee) || !IsFiniteValue(estimate) ? ZQ_0 : estimate;
  return e;
}

// Newton's method from r: D = (1+r) NPV'/NPV + K, r' = (1+r)(1 - 1/D) - 1.
Errors NewtonIRR(void *data, void *context, unsigned n, TCashFlowGetCB get, const zqreal &K, TVMCancelCB cancel,
                 zqreal *rate) {
  constexpr zqreal kSmallestUp = ZQ_1p1, kSmallestDown = ZQ_N0p11;
  Errors e = ERNone;
  zqreal r = *rate;
  for (int k = 0;; ++k) {
    if (k == TVMMaxRatePasses) return ERNoSol;
    zqreal shown = r;
    if (cancel != nullptr && cancel(k, &shown)) return ERUserBreak;
    zqreal npv, slope, before;
    e = MaxErr(e, IRRNPVCore(data, context, n, get, &r, &npv, &slope, &before, nullptr, nullptr));
    if (Failed(e)) return e;
    if (IsZero(npv)) break;
    const zqreal q = Div(slope, before, e);
    zqreal D = Add(q, K, e);
    if (Failed(e)) return e;
    // Keep D away from zero, which bounds the step.
    if (IsZero(D))
      D = IsNeg(q) || IsZero(q) ? kSmallestDown : kSmallestUp;
    else if (!IsNeg(D) && fLT(&D, &kSmallestUp))
      D = kSmallestUp;
    else if (IsNeg(D) && fLT(&kSmallestDown, &D))
      D = kSmallestDown;
    const zqreal scaled = Mul(Add(ZQ_1, r, e), Sub(ZQ_1, Div(ZQ_1, D, e), e), e);
    zqreal next;
    e = MaxErr(e, fiadd(&scaled, &ZQ_N1, &next));
    if (Failed(e)) return e;
    const bool done = Exponent(D) > 11 || fEQ(&next, &r);
    r = next;
    if (done) break;
  }
  *rate = r;
  return e;
}

}  // namespace

Errors IRRIRR(void *data, void *context, unsigned n, TCashFlowGetCB get, const zqreal *PYR, zqreal *IRR,
              TVMCancelCB cancel) {
  const zqreal start = *IRR;
  StoreNaN(IRR);
  zqreal unusedRate;
  Errors e = CashFlowRate(&ZQ_0, PYR, &unusedRate);  // checks P/YR
  if (Failed(e)) return e;
  zqreal r = ZQ_0, K = ZQ_0;
  bool forwardChange = false;
  if (!zqIsNaN(&start)) {
    if (!zqIsFinite(&start)) return ERInvalidInput;
    r = Div(start, ZQ_100, e);
    if (fLE(&r, &ZQ_N1)) return ERInvalidI;
  } else {
    if (n == 0) return ERInsufisantData;
    Scan scan;
    e = MaxErr(e, ScanFlows(data, context, n, get, true, &scan));
    if (Failed(e)) return e;
    if (!scan.restart) {
      if (IsZero(scan.total)) return StoreRounded(IRR, ZQ_0, ERNone);
      forwardChange = scan.change;
      if (!scan.change) {
        scan = Scan{};
        e = MaxErr(e, ScanFlows(data, context, n, get, false, &scan));
        if (Failed(e)) return e;
        if (!scan.restart && IsZero(scan.total)) return StoreRounded(IRR, ZQ_0, ERNone);
        if (!scan.restart && !scan.change) return ERNoSol;
      }
      if (!scan.restart) e = MaxErr(e, SegmentEstimate(data, context, n, get, scan.peak, &r, &K));
      if (Failed(e)) return e;
    }
  }
  e = MaxErr(e, NewtonIRR(data, context, n, get, K, cancel, &r));
  if (Failed(e)) return e;
  const zqreal irr = Mul(Mul(r, ZQ_100, e), *PYR, e);
  Errors out = StoreRounded(IRR, irr, e);
  return IsNeg(irr) && !forwardChange ? MaxErr(out, ERUniquePosIRRNotFound) : out;
}
