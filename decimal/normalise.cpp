// Normalisation of working results: to 15 digits (fNorm) and rounded to the 12 user digits (fNorm_L).
#include "decimal/normalise_inline.h"

namespace {

constexpr uint64_t kCarryNibble = 0xF000000000000000ULL;
constexpr uint64_t kGuardDigits = 0xFFFULL;
constexpr uint64_t kTwelfthUnit = 0x1000ULL;
constexpr uint64_t kOneAtLead = 0x0100000000000000ULL;
constexpr uint64_t kTwelveNines = 0x0999999999999000ULL;
constexpr int32_t kUserMaxExp = 499;

void NormaliseType(zqreal *x) { x->type = uint8_t((x->type & ZQTypeKindMask) | ZQTypeNormalised); }

// Rounds a finite value's mantissa to twelve digits: up when roundUp, else the guard digits go.
void RoundTwelve(zqreal *x, bool roundUp) {
  if (roundUp) {
    x->mant = dcbAddAdjust(x->mant, kTwelfthUnit);
    if (x->mant & kCarryNibble) {
      x->mant = kOneAtLead;
      ++x->exp;
    }
  }
  x->mant &= ~kGuardDigits;
}

// Clamps a twelve-digit value to the user exponent range: saturates above, flushes to zero below.
void ClampUserRange(zqreal *x) {
  if (x->exp > kUserMaxExp) {
    x->mant = kTwelveNines;
    x->exp = kUserMaxExp;
  } else if (x->exp < -kUserMaxExp) {
    *x = ZQ_0;
  }
}

}  // namespace

Errors fNorm(Errors e, zqreal *x) { return zqnorm::Working(e, x); }

Errors fNorm_L(Errors e, zqreal *x, bool keepType) {
  if (!keepType) NormaliseType(x);
  if (!zqIsFinite(x)) return e;
  if (x->mant & kCarryNibble) {
    x->mant = dcbShiftRound(x->mant, 1);
    ++x->exp;
  }
  uint64_t guard = x->mant & kGuardDigits;
  bool twelfthOdd = (x->mant >> 12) & 1;
  bool roundUp = guard > 0x500 || (guard == 0x500 && (e == ERInexact || twelfthOdd));
  RoundTwelve(x, roundUp);
  if (roundUp) e = MaxErr(e, ERInexact);
  ClampUserRange(x);
  return e;
}

bool fNormUp_L2(zqreal *x) {
  NormaliseType(x);
  if (!zqIsFinite(x)) return false;
  if (x->mant & kCarryNibble) {
    x->mant = dcbShiftRound(x->mant, 1);
    ++x->exp;
  }
  bool roundUp = (x->mant & kGuardDigits) >= 0x500;
  RoundTwelve(x, roundUp);
  ClampUserRange(x);
  return roundUp;
}
