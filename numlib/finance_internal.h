// Small helpers shared by the finance routines over the value forms of the decimal routines: tests
// on reals and output stores that keep the caller's header.
#pragma once

#include "decimal/value_ops.h"

namespace finance {

using namespace zqv;

// Finite and not a nine-filled overflow stand-in of the exponential.
inline bool IsFiniteValue(const zqreal &x) { return zqIsFinite(&x) && x.exp < ZQ_Max.exp; }
// Zero counts as positive.
inline bool SameSign(const zqreal &a, const zqreal &b) { return zqIsNeg(&a) == zqIsNeg(&b); }
// Decimal exponent, 0 for zero.
inline int32_t Exponent(const zqreal &x) { return zqIsZero(&x) ? 0 : x.exp; }

inline void StoreNaN(zqreal *out) { Store(out, ZQ_NaN); }
// Rounds v to user precision (e carries the inexact flag into the rounding) and stores it.
inline Errors StoreRounded(zqreal *out, zqreal v, Errors e) {
  e = fNorm_L(e, &v);
  Store(out, v);
  return e;
}

}  // namespace finance
