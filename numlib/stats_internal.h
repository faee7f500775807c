// Helpers of the statistics and inference routines: value-returning arithmetic at working precision
// that folds each step's code into a running code, and the handling of optional outputs.
#pragma once

#include "decimal/convert.h"
#include "decimal/transcendental.h"
#include "decimal/zqreal.h"
#include "numlib/stats_types.h"

namespace statx {

inline zqreal Add(const zqreal &a, const zqreal &b, Errors &err) {
  zqreal r = ZQ_0;
  err = MaxErr(err, firadd(&a, &b, &r));
  return r;
}

inline zqreal Sub(const zqreal &a, const zqreal &b, Errors &err) {
  zqreal r = ZQ_0;
  err = MaxErr(err, firadd(&a, &b, &r, true));
  return r;
}

inline zqreal Mul(const zqreal &a, const zqreal &b, Errors &err) {
  zqreal r = ZQ_0;
  err = MaxErr(err, fimul(&a, &b, &r));
  return r;
}

inline zqreal Div(const zqreal &a, const zqreal &b, Errors &err) {
  zqreal r = ZQ_0;
  err = MaxErr(err, fidiv(&a, &b, &r));
  return r;
}

inline zqreal Sqrt(const zqreal &a, Errors &err) {
  zqreal r = ZQ_0;
  err = MaxErr(err, fisqrt(&a, &r));
  return r;
}

inline zqreal Square(const zqreal &a, Errors &err) { return Mul(a, a, err); }

inline zqreal Neg(const zqreal &a) {
  zqreal r = ZQ_0;
  fichs2(&a, &r);
  return r;
}

inline zqreal Abs(const zqreal &a) {
  zqreal r = ZQ_0;
  fiabs2(&a, &r);
  return r;
}

inline zqreal Exp(const zqreal &a, Errors &err) {
  zqreal r = ZQ_0;
  err = MaxErr(err, fiexpm(&a, &r, nullptr));
  return r;
}

inline zqreal Ln(const zqreal &a, Errors &err) {
  zqreal r = ZQ_0;
  err = MaxErr(err, filn(&a, &r));
  return r;
}

// The value rounded to 12 digits.
inline zqreal Round(const zqreal &a) {
  zqreal r = a;
  fNorm_L(ERNone, &r);
  return r;
}

// A machine count as a real.
inline zqreal Count(unsigned n) {
  zqreal r = ZQ_0;
  fu32ToZQ(n, &r);
  return r;
}

// The value that a one-variable routine reads from a pair: y, x or their product.
inline zqreal ModeValue(const zqreal *pair, TSMode mode) {
  if (mode == SModeX) return pair[0];
  if (mode == SModeY) return pair[1];
  Errors ignored = ERNone;
  return Mul(pair[0], pair[1], ignored);
}

// The polynomial with ascending coefficients (coefs[i] multiplies x^i) at x, at working precision.
inline zqreal PolyValue(int order, const zqreal *coefs, const zqreal &x, Errors &err) {
  zqreal v = coefs[order];
  for (int i = order - 1; i >= 0; --i) v = Add(Mul(v, x, err), coefs[i], err);
  return v;
}

// True when the value is finite and above zero.
inline bool Positive(const zqreal &a) { return zqIsFinite(&a) && !zqIsNeg(&a) && !zqIsZero(&a); }

// Stores v when the output is wanted.
inline void Put(zqreal *out, const zqreal &v) {
  if (out != nullptr) *out = v;
}

// Sets every given output to not-a-number.
template <typename... T>
void ClearOutputs(T *...outs) {
  (Put(outs, ZQ_NaN), ...);
}

// A data set behind its accessor, with the accessor's arguments bound: point i is At(i).
struct Points {
  const void *data;
  const void *context;
  unsigned count;
  TStatGet get;

  const zqreal *At(unsigned i) const { return get(data, context, count, i); }
};

}  // namespace statx
