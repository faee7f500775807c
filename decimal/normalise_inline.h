// The bodies of fNorm and fNorm_L, inline for the arithmetic kernels and the loops whose every
// result passes through them.
#pragma once

#include "decimal/arith_internal.h"

namespace zqnorm {

inline Errors Working(Errors e, zqreal *x) {
  zqarith::NormaliseType(x);
  if (x->mant & zqarith::kCarryNibble) {
    if (x->mant & 0xF) e = MaxErr(e, ERInexact);
    x->mant >>= 4;
    ++x->exp;
    if (x->exp > zqarith::kWorkMaxExp) x->kind = x->kind > 0 ? ZQKindPInf : ZQKindNInf;
    return e;
  }
  if (x->mant == 0) {
    x->exp = 0;
    x->kind = ZQKindPos;
    return e;
  }
  // Moves the first non-zero digit up to the leading nibble: the zero nibbles above it, less the
  // carry nibble, counted at once.
  int shift = __builtin_clzll(x->mant) / 4 - 1;
  x->mant <<= 4 * shift;
  x->exp -= shift;
  if (x->exp < -zqarith::kWorkMaxExp) {
    *x = ZQ_0;
  } else if (x->exp > zqarith::kWorkMaxExp) {
    // A product or quotient can land beyond the working range without a carry; it overflows to
    // the infinity of its sign like a carry does, so exponents never grow without bound.
    x->kind = x->kind > 0 ? ZQKindPInf : ZQKindNInf;
  }
  return e;
}

constexpr uint64_t kGuardDigits = 0xFFFULL;
constexpr uint64_t kTwelfthUnit = 0x1000ULL;
constexpr uint64_t kTwelveNines = 0x0999999999999000ULL;
constexpr int32_t kUserMaxExp = 499;

// Rounds a finite value's mantissa to twelve digits: up when roundUp, else the guard digits go.
inline void RoundTwelve(zqreal *x, bool roundUp) {
  if (roundUp) {
    x->mant = dcbAddAdjust(x->mant, kTwelfthUnit);
    if (x->mant & zqarith::kCarryNibble) {
      x->mant = zqarith::kOneAtLead;
      ++x->exp;
    }
  }
  x->mant &= ~kGuardDigits;
}

// Clamps a twelve-digit value to the user exponent range: saturates above, flushes to zero below.
inline void ClampUserRange(zqreal *x) {
  if (x->exp > kUserMaxExp) {
    x->mant = kTwelveNines;
    x->exp = kUserMaxExp;
  } else if (x->exp < -kUserMaxExp) {
    *x = ZQ_0;
  }
}

// The body of fNorm_L.
inline Errors User(Errors e, zqreal *x, bool keepType) {
  if (!keepType) zqarith::NormaliseType(x);
  if (!zqIsFinite(x)) return e;
  if (x->mant & zqarith::kCarryNibble) {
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

}  // namespace zqnorm
