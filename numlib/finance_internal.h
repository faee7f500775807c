// Small helpers shared by the finance routines: value-returning arithmetic that folds each step's
// code into a running code, tests on reals, and output stores that keep the caller's header.
#pragma once

#include "decimal/convert.h"
#include "decimal/transcendental.h"
#include "decimal/zqreal.h"

namespace finance {

// Arithmetic at working precision; the larger of the running code and the step's code is kept.
inline zqreal Add(const zqreal &a, const zqreal &b, Errors &e) {
  zqreal r;
  e = MaxErr(e, firadd(&a, &b, &r));
  return r;
}
inline zqreal Sub(const zqreal &a, const zqreal &b, Errors &e) {
  zqreal r;
  e = MaxErr(e, firadd(&a, &b, &r, true));
  return r;
}
inline zqreal Mul(const zqreal &a, const zqreal &b, Errors &e) {
  zqreal r;
  e = MaxErr(e, fimul(&a, &b, &r));
  return r;
}
inline zqreal Div(const zqreal &a, const zqreal &b, Errors &e) {
  zqreal r;
  e = MaxErr(e, fidiv(&a, &b, &r));
  return r;
}
// ln(1 + x).
inline zqreal Ln1p(const zqreal &x, Errors &e) {
  zqreal r;
  e = MaxErr(e, filnp1(&x, &r));
  return r;
}
inline zqreal Ln(const zqreal &x, Errors &e) {
  zqreal r;
  e = MaxErr(e, filn(&x, &r));
  return r;
}
// e^x - 1.
inline zqreal Expm1(const zqreal &x, Errors &e) {
  zqreal r;
  e = MaxErr(e, fiexpm(&x, nullptr, &r));
  return r;
}
inline zqreal Exp(const zqreal &x, Errors &e) {
  zqreal r;
  e = MaxErr(e, fiexpm(&x, &r, nullptr));
  return r;
}
inline zqreal Neg(const zqreal &x) {
  zqreal r;
  fichs2(&x, &r);
  return r;
}
inline zqreal Abs(const zqreal &x) {
  zqreal r;
  fiabs2(&x, &r);
  return r;
}
inline zqreal IntPart(const zqreal &x) {
  zqreal r;
  fiIP(&x, &r);
  return r;
}
inline zqreal FracPart(const zqreal &x) {
  zqreal r;
  fiFP(&x, &r);
  return r;
}
// Rounded half away from zero to `places` decimals.
inline zqreal RoundPlaces(const zqreal &x, long places, Errors &e) {
  zqreal r;
  e = MaxErr(e, firnd(&x, places, &r));
  return r;
}
inline zqreal Int(int32_t v) {
  zqreal r;
  return *fi32ToZQ(v, &r);
}

// A code of 2 or more is a failure.
constexpr bool Failed(Errors e) { return e > ERInexact; }

inline bool IsZero(const zqreal &x) { return zqIsFinite(&x) && zqIsZero(&x); }
inline bool IsNeg(const zqreal &x) { return zqIsNeg(&x); }
// Finite and not a nine-filled overflow stand-in of the exponential.
inline bool IsFiniteValue(const zqreal &x) { return zqIsFinite(&x) && x.exp < ZQ_Max.exp; }
inline bool IsInteger(const zqreal &x) { return zqIsFinite(&x) && fiInteger(&x); }
// Zero counts as positive.
inline bool SameSign(const zqreal &a, const zqreal &b) { return zqIsNeg(&a) == zqIsNeg(&b); }
// Decimal exponent, 0 for zero.
inline int32_t Exponent(const zqreal &x) { return zqIsZero(&x) ? 0 : x.exp; }

// Writes v to an optional output, keeping the output's reference count.
inline void Store(zqreal *out, const zqreal &v) {
  if (out == nullptr) return;
  uint16_t count = out->refCount;
  *out = v;
  out->refCount = count;
}
inline void StoreNaN(zqreal *out) { Store(out, ZQ_NaN); }
// Rounds v to user precision (e carries the inexact flag into the rounding) and stores it.
inline Errors StoreRounded(zqreal *out, zqreal v, Errors e) {
  e = fNorm_L(e, &v);
  Store(out, v);
  return e;
}

}  // namespace finance
