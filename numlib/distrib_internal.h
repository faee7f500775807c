// Shared helpers of the distribution files: value-returning forms of the decimal routines, so that
// formulas read as formulas, and the writing of results into optional outputs. The codes of the
// intermediate steps are not reported: special values carry failures through to the result.
#pragma once

#include "decimal/convert.h"
#include "decimal/transcendental.h"
#include "numlib/distrib.h"

namespace distrib {

inline zqreal Add(const zqreal &a, const zqreal &b) {
  zqreal r{};
  firadd(&a, &b, &r);
  return r;
}
inline zqreal Sub(const zqreal &a, const zqreal &b) {
  zqreal r{};
  firadd(&a, &b, &r, true);
  return r;
}
inline zqreal Mul(const zqreal &a, const zqreal &b) {
  zqreal r{};
  fimul(&a, &b, &r);
  return r;
}
inline zqreal Div(const zqreal &a, const zqreal &b) {
  zqreal r{};
  fidiv(&a, &b, &r);
  return r;
}
inline zqreal Half(const zqreal &a) {
  zqreal r{};
  fidiv2(&a, &r);
  return r;
}
inline zqreal Twice(const zqreal &a) {
  zqreal r{};
  fimul2(&a, &r);
  return r;
}
inline zqreal Sqrt(const zqreal &a) {
  zqreal r{};
  fisqrt(&a, &r);
  return r;
}
inline zqreal Exp(const zqreal &a) {
  zqreal r{};
  fiexpm(&a, &r, nullptr);
  return r;
}
inline zqreal Ln(const zqreal &a) {
  zqreal r{};
  filn(&a, &r);
  return r;
}
inline zqreal Pow(const zqreal &a, const zqreal &b) {
  zqreal r{};
  fpow(&a, &b, &r, PowSpecialValues);
  return r;
}
inline zqreal Neg(const zqreal &a) {
  zqreal r{};
  fichs2(&a, &r);
  return r;
}
inline zqreal Abs(const zqreal &a) {
  zqreal r{};
  fiabs2(&a, &r);
  return r;
}
inline zqreal IntPart(const zqreal &a) {
  zqreal r{};
  fiIP(&a, &r);
  return r;
}
inline zqreal FracPart(const zqreal &a) {
  zqreal r{};
  fiFP(&a, &r);
  return r;
}
inline zqreal Floor(const zqreal &a) {
  zqreal r{};
  fifloor(&a, &r);
  return r;
}
inline zqreal Int(int v) {
  zqreal r{};
  return *fi32ToZQ(v, &r);
}
// Rounded to user precision.
inline zqreal Round12(const zqreal &a) {
  zqreal r = a;
  fNorm_L(ERNone, &r);
  return r;
}

// Comparisons that are false whenever an operand is not-a-number, so that a check written as
// "valid when" rejects not-a-number.
inline bool Lt(const zqreal &a, const zqreal &b) { return fLT(&a, &b); }
inline bool Le(const zqreal &a, const zqreal &b) { return fLE(&a, &b); }
inline bool Eq(const zqreal &a, const zqreal &b) { return fEQ(&a, &b); }
inline bool IsZero(const zqreal &a) { return zqIsFinite(&a) && zqIsZero(&a); }
inline bool IsNeg(const zqreal &a) { return zqIsNeg(&a); }
// A finite integer.
inline bool IsInteger(const zqreal &a) { return zqIsFinite(&a) && fiInteger(&a); }
// |a| < |b|.
inline bool MagLt(const zqreal &a, const zqreal &b) { return fMLT(&a, &b); }

// Writes a result into an optional output; the output's reference count is kept.
inline void Put(zqreal *out, const zqreal &v) {
  if (out == nullptr) return;
  const uint16_t count = out->refCount;
  *out = v;
  out->refCount = count;
}
// Writes a result and returns the code.
inline Errors PutE(zqreal *out, const zqreal &v, Errors e) {
  Put(out, v);
  return e;
}
// Invalid input: not-a-number and code 24.
inline Errors Invalid(zqreal *out) { return PutE(out, ZQ_NaN, ERInvalidInput); }

// Internal forms shared between the files.
// The standard normal quantile: the x with P(Z <= x) = p for 0 < p < 1.
zqreal NormalQuantile(const zqreal &p);
// P(a, x) and Q(a, x) with their codes.
Errors IGamma(const zqreal &a, const zqreal &x, zqreal &r);
Errors JGamma(const zqreal &a, const zqreal &x, zqreal &r);
inline zqreal LnGammaOf(const zqreal &x) {
  zqreal r{};
  filnGamma(&x, &r);
  return r;
}
// ln Gamma(x) - ((x - 1/2) ln x - x + ln(2 pi)/2), the correction of Stirling's series, for x >= 13.
zqreal LnGammaCorrection(const zqreal &x);
inline zqreal GammaOf(const zqreal &x) {
  zqreal r{};
  figamma(&x, &r);
  return r;
}
// Flagged incomplete beta as a value: I_x(a, b), or its complement with complemented set.
Errors IBetaFlagged(const zqreal &a, const zqreal &b, const zqreal &x, zqreal &r, bool &complemented);
// The same with 1 - x given as xc, formed by the caller without the subtraction that would lose
// the digits of an x near 1.
Errors IBetaFlagged(const zqreal &a, const zqreal &b, const zqreal &x, const zqreal &xc, zqreal &r,
                    bool &complemented);
// The x with I_x(a, b) = y, for valid parameters.
zqreal InvBeta(const zqreal &a, const zqreal &b, const zqreal &y);

}  // namespace distrib
