// TVM solvers with an odd first period: a fractional N is an odd period of length f followed by
// the whole periods, PV being carried over the odd period with compound or simple interest.
#include "numlib/finance_internal.h"
#include "numlib/finance_tvm.h"

using namespace finance;

namespace {

// Measured in periods: the fractional part that TVMN_Vesk still drops instead of counting another
// period.
constexpr zqreal kHalfCent = ZQLit("0.005");

// The rate per payment period in percent, which TVM_VeskUpdateNPV takes.
Errors PeriodicPercent(const zqreal *N, const zqreal *IPYR, const zqreal *PMT, const zqreal *FV, const zqreal *PYR,
                       const zqreal *CYR, zqreal *percent) {
  zqreal i{};
  // PV is not a parameter, so zero stands in for it in the check; this lets TVMPV_Vesk call here
  // while PV is still the unknown.
  Errors e = TVMValidate(N, IPYR, &ZQ_0, PMT, FV, PYR, CYR, &i);
  if (!Failed(e)) *percent = Mul(i, ZQ_100, e);
  return e;
}

// PV carried forward over the odd period; N becomes the whole periods.
Errors CarryForward(const zqreal *N, const zqreal *IPYR, const zqreal *PV, const zqreal *PMT, const zqreal *FV,
                    const zqreal *PYR, const zqreal *CYR, bool compound, zqreal *whole, zqreal *pv) {
  zqreal percent{};
  // This separate check covers PV, which PeriodicPercent does not see. Callers pass zero for their
  // own unknown, PMT or FV, and on a failed check whole and pv stay untouched.
  Errors e = TVMValidate(N, IPYR, PV, PMT, FV, PYR, CYR, nullptr);
  if (!Failed(e)) e = MaxErr(e, PeriodicPercent(N, IPYR, PMT, FV, PYR, CYR, &percent));
  if (Failed(e)) return e;
  *whole = *N;
  *pv = *PV;
  // With N = 12.5, PV = 1000 and 1% per period, whole becomes 12 and pv 1005 with simple interest,
  // about 1004.99 with compound.
  return MaxErr(e, TVM_VeskUpdateNPV(whole, &percent, pv, compound, true));
}

}  // namespace

Errors TVM_VeskUpdateNPV(zqreal *N, const zqreal *I, zqreal *value, bool compound, bool forward) {
  // The fraction must be taken before the next line overwrites N with its integer part.
  const zqreal f = FracPart(*N);
  Store(N, IntPart(*N));
  // Without an odd period the value stays exactly as given, with no rounding in either direction.
  if (IsZero(f)) return ERNone;
  Errors e = ERNone;
  const zqreal r = Div(*I, ZQ_100, e);
  const zqreal factor = compound ? Exp(Mul(f, Ln1p(r, e), e), e) : Add(ZQ_1, Mul(r, f, e), e);
  // The forward result feeds another solver and so keeps its working digits; the backward one is
  // the final PV and is rounded.
  if (forward) {
    Store(value, Mul(*value, factor, e));
    return e;
  }
  zqreal v = Div(*value, factor, e);
  if (Failed(e)) {
    StoreNaN(value);
    return e;
  }
  return StoreRounded(value, v, e);
}

Errors TVMN_Vesk(zqreal *N, const zqreal *IPYR, const zqreal *PV, const zqreal *PMT, const zqreal *FV,
                 const zqreal *PYR, const zqreal *CYR, bool begin, bool compound) {
  zqreal n{};
  Errors e = TVMN(&n, IPYR, PV, PMT, FV, PYR, CYR, begin);
  // A negative count is refused before the rounding below; zero passes and stays zero.
  if (!Failed(e) && IsNeg(n)) e = ERInvalidN;
  if (Failed(e)) {
    StoreNaN(N);
    return e;
  }
  const zqreal f = FracPart(n);
  zqreal whole = IntPart(n);
  // The comparison is strict: 12.005 becomes 12 and 12.006 becomes 13.
  if (fLT(&kHalfCent, &f)) whole = Add(whole, ZQ_1, e);
  return StoreRounded(N, whole, e);
}

Errors TVMI_Vesk(const zqreal *N, zqreal *IPYR, const zqreal *PV, const zqreal *PMT, const zqreal *FV,
                 const zqreal *PYR, const zqreal *CYR, bool begin, bool compound, TVMCancelCB cancel) {
  // N goes in unsplit because TVMI separates the odd period itself and must redo the carry at each
  // trial rate. IPYR still holds the starting estimate on entry.
  return TVMI(N, IPYR, PV, PMT, FV, PYR, CYR, begin, cancel, compound ? TVMOddCompound : TVMOddSimple);
}

Errors TVMPV_Vesk(const zqreal *N, const zqreal *IPYR, zqreal *PV, const zqreal *PMT, const zqreal *FV,
                  const zqreal *PYR, const zqreal *CYR, bool begin, bool compound) {
  zqreal percent{}, pv{};
  zqreal n = *N;
  const zqreal whole = IntPart(*N);
  Errors e = PeriodicPercent(N, IPYR, PMT, FV, PYR, CYR, &percent);
  // The order is the reverse of CarryForward: first the value at the start of the whole periods,
  // then its discount back over the odd period. The split works on the copy n, since the caller's
  // N is const.
  if (!Failed(e)) e = MaxErr(e, TVMPV(&whole, IPYR, &pv, PMT, FV, PYR, CYR, begin));
  if (!Failed(e)) e = MaxErr(e, TVM_VeskUpdateNPV(&n, &percent, &pv, compound, false));
  if (Failed(e)) {
    StoreNaN(PV);
    return e;
  }
  Store(PV, pv);
  return e;
}

Errors TVMPMT_Vesk(const zqreal *N, const zqreal *IPYR, const zqreal *PV, zqreal *PMT, const zqreal *FV,
                   const zqreal *PYR, const zqreal *CYR, bool begin, bool compound) {
  zqreal whole{}, pv{};
  // PMT is the unknown here, so zero takes its place in the input checks and the caller's slot is
  // not read.
  Errors e = CarryForward(N, IPYR, PV, &ZQ_0, FV, PYR, CYR, compound, &whole, &pv);
  if (Failed(e)) {
    StoreNaN(PMT);
    return e;
  }
  return MaxErr(e, TVMPMT(&whole, IPYR, &pv, PMT, FV, PYR, CYR, begin));
}

Errors TVMFV_Vesk(const zqreal *N, const zqreal *IPYR, const zqreal *PV, const zqreal *PMT, zqreal *FV,
                  const zqreal *PYR, const zqreal *CYR, bool begin, bool compound) {
  zqreal whole{}, pv{};
  Errors e = CarryForward(N, IPYR, PV, PMT, &ZQ_0, PYR, CYR, compound, &whole, &pv);
  if (Failed(e)) {
    StoreNaN(FV);
    return e;
  }
  // Once PV stands at the start of the whole periods, the ordinary solver finishes the work and FV
  // needs no correction of its own. MaxErr keeps the code of the carry next to that of the solver.
  return MaxErr(e, TVMFV(&whole, IPYR, &pv, PMT, FV, PYR, CYR, begin));
}
