// The body of fNorm, inline for the arithmetic kernels whose every result passes through it.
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

}  // namespace zqnorm
