// The comparison fLT inline for two non-zero numbers of one sign, as a loop tests its variable
// against its end in every step; any other pair goes to fLT itself.
#pragma once

#include "decimal/zqreal.h"

inline bool fLT_inline(const zqreal *a, const zqreal *b) {
  const bool numbers = a->kind == b->kind && (a->kind == ZQKindPos || a->kind == ZQKindNeg);
  if (!numbers || zqIsZero(a) || zqIsZero(b)) return fLT(a, b);
  // The magnitudes order by exponent, then by the digits (BCD words order like their values);
  // among negative numbers the larger magnitude is the smaller value.
  const bool smaller = a->exp != b->exp ? a->exp < b->exp : a->mant < b->mant;
  const bool larger = a->exp != b->exp ? a->exp > b->exp : a->mant > b->mant;
  return a->kind == ZQKindPos ? smaller : larger;
}
