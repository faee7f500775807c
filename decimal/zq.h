// Small value-returning wrappers over the decimal routines, so that the mapping arithmetic reads
// as formulas. Results are working reals (15 digits) unless the name says Round12.
#pragma once

#include <climits>

#include "decimal/convert.h"
#include "decimal/zqreal.h"

namespace zq {

// The decimal routines leave not-a-number to their callers; these wrappers carry it through.
inline bool EitherNaN(const zqreal &a, const zqreal &b) { return zqIsNaN(&a) || zqIsNaN(&b); }

inline zqreal Add(const zqreal &a, const zqreal &b) {
  if (EitherNaN(a, b)) return ZQ_NaN;
  zqreal r;
  fadd(&a, &b, &r);
  return r;
}
inline zqreal Neg(const zqreal &a) {
  zqreal r;
  fichs2(&a, &r);
  return r;
}
inline zqreal Sub(const zqreal &a, const zqreal &b) { return Add(a, Neg(b)); }
// The magnitude: minus zero and minus infinity turn positive, not-a-number stays.
inline zqreal Abs(const zqreal &a) {
  zqreal r;
  fiabs2(&a, &r);
  return r;
}
inline zqreal Mul(const zqreal &a, const zqreal &b) {
  if (EitherNaN(a, b)) return ZQ_NaN;
  zqreal r;
  fmul(&a, &b, &r);
  return r;
}
inline zqreal Div(const zqreal &a, const zqreal &b) {
  if (EitherNaN(a, b)) return ZQ_NaN;
  zqreal r;
  fdiv(&a, &b, &r);
  return r;
}
inline zqreal Round12(zqreal a) {
  fNorm_L(ERNone, &a);
  return a;
}
inline zqreal FromLong(long v) {
  zqreal r;
  fi64ToZQ(v, &r);
  return r;
}
// Rounded down toward minus infinity; not-a-number and minus infinity give the smallest long,
// plus infinity the largest, and finite values beyond the range saturate.
inline long FloorToLong(const zqreal &a) {
  if (zqIsNaN(&a) || a.kind == ZQKindNInf) return LONG_MIN;
  if (a.kind == ZQKindPInf) return LONG_MAX;
  zqreal f;
  fifloor(&a, &f);
  return fZQToi64(&f);
}
// Rounded to the nearest integer, halves away from zero, with the same saturation.
inline long RoundToLong(const zqreal &a) {
  if (zqIsNaN(&a) || a.kind == ZQKindNInf) return LONG_MIN;
  if (a.kind == ZQKindPInf) return LONG_MAX;
  zqreal r;
  firnd(&a, 0, &r);
  return fZQToi64(&r);
}
inline bool LT(const zqreal &a, const zqreal &b) { return fLT(&a, &b); }
inline bool EQ(const zqreal &a, const zqreal &b) { return fEQ(&a, &b); }

// Adds two longs, saturating at the ends of the range.
inline long SaturatingAdd(long a, long b) {
  long r;
  if (__builtin_add_overflow(a, b, &r)) return a < 0 ? LONG_MIN : LONG_MAX;
  return r;
}

}  // namespace zq
