// Normalisation of working results: to 15 digits (fNorm) and rounded to the 12 user digits (fNorm_L).
#include "decimal/normalise_inline.h"

Errors fNorm(Errors e, zqreal *x) { return zqnorm::Working(e, x); }

Errors fNorm_L(Errors e, zqreal *x, bool keepType) { return zqnorm::User(e, x, keepType); }

bool fNormUp_L2(zqreal *x) {
  using namespace zqnorm;
  zqarith::NormaliseType(x);
  if (!zqIsFinite(x)) return false;
  if (x->mant & zqarith::kCarryNibble) {
    x->mant = dcbShiftRound(x->mant, 1);
    ++x->exp;
  }
  bool roundUp = (x->mant & kGuardDigits) >= 0x500;
  RoundTwelve(x, roundUp);
  ClampUserRange(x);
  return roundUp;
}
