// Nominal and effective annual rates.
#include "numlib/finance_interest.h"
#include "numlib/finance_internal.h"

using namespace finance;

namespace {

// The rate carried to the other kind of rate, in percent and rounded.
Errors Convert(const zqreal *rate, const zqreal *P, zqreal *out, bool toNominal) {
  StoreNaN(out);
  if (!zqIsFinite(P) || IsNeg(*P) || !fiInteger(P)) return ERInvalidPPYR;
  if (!zqIsFinite(rate)) return ERInvalidInput;
  Errors e = ERNone;
  const zqreal x = Div(*rate, ZQ_100, e);
  zqreal v;
  if (IsZero(*P)) {
    // Continuous: NOM = ln(1 + EFF), EFF = e^NOM - 1.
    v = toNominal ? Ln1p(x, e) : Expm1(x, e);
  } else if (toNominal) {
    v = Mul(*P, Expm1(Div(Ln1p(x, e), *P, e), e), e);
  } else {
    v = Expm1(Mul(*P, Ln1p(Div(x, *P, e), e), e), e);
  }
  v = Mul(v, ZQ_100, e);
  if (Failed(e)) return e;
  if (!IsFiniteValue(v)) return EROverflow;
  return StoreRounded(out, v, IsZero(*P) ? ERNone : ERInexact);
}

}  // namespace

Errors TVMNom_ppyr(const zqreal *EFF, const zqreal *P, zqreal *NOM) { return Convert(EFF, P, NOM, true); }

Errors TVMEff_ppyr(const zqreal *NOM, const zqreal *P, zqreal *EFF) { return Convert(NOM, P, EFF, false); }

Errors TVMNom(const zqreal *EFF, zqreal *NOM) { return Convert(EFF, &ZQ_0, NOM, true); }

Errors TVMEff(const zqreal *NOM, zqreal *EFF) { return Convert(NOM, &ZQ_0, EFF, false); }
