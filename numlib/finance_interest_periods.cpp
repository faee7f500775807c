// The compounding frequency that links a nominal and an effective rate, by the root finder on
// f(P) = P ln(1 + x/P) - ln(1 + y), which rises with P from ln(1 + x) at P = 1 towards x.
#include "numlib/finance_interest.h"
#include "numlib/finance_internal.h"

using namespace finance;

namespace {

struct PeriodsData {
  zqreal x;         // nominal rate as a fraction
  zqreal logOfEff;  // ln(1 + y)
};

void TVMIConvPPYRFunction(const zqreal *P, void *data, zqreal *out) {
  const auto *d = static_cast<const PeriodsData *>(data);
  Errors e = ERNone;
  zqreal f = Sub(Mul(*P, Ln1p(Div(d->x, *P, e), e), e), d->logOfEff, e);
  fNorm_L(e, &f);
  // Not-a-number marks P as outside the function's domain for the root finder.
  *out = zqIsNaN(&f) ? ZQ_PInf : f;
}

}  // namespace

Errors TVMIConvPPYR(const zqreal *NOM, const zqreal *EFF, zqreal *P, ZeroFinderProgress cancel) {
  StoreNaN(P);
  if (!zqIsFinite(NOM) || !zqIsFinite(EFF)) return ERInvalidInput;
  Errors e = ERNone;
  PeriodsData data{Div(*NOM, ZQ_100, e), ZQ_0};
  const zqreal y = Div(*EFF, ZQ_100, e);
  if (fLE(&data.x, &ZQ_N1) || fLE(&y, &ZQ_N1) || !SameSign(data.x, y)) return ERNoSol;
  // Once a year gives EFF = NOM, continuous compounding e^NOM - 1: nothing lies outside.
  const zqreal continuous = Expm1(data.x, e);
  if (fLT(&y, &data.x) || fLT(&continuous, &y)) return ERNoSol;
  data.logOfEff = Ln1p(y, e);
  if (Failed(e)) return ERNoSol;

  zqreal a, b;
  const Errors found = ZeroFinder(&ZQ_1, &ZQ_12, TVMIConvPPYRFunction, cancel, &data, &a, &b);
  zqreal periods;
  if (found == ERNone)
    periods = a;
  else if (found == ERZeroFinderSolInBetween)
    periods = Div(Add(a, b, e), ZQ_2, e);
  else
    return found == ERUserBreak ? ERUserBreak : ERNoSol;
  StoreRounded(P, periods, e);
  return ERNone;
}
