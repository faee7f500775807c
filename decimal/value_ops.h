// Value-returning forms of the decimal routines, so that formulas in the numeric library read as
// formulas.
//
// One error policy: a routine's code is folded into a running code passed by reference (the
// larger code wins, as MaxErr combines them). The forms without that argument discard the code,
// for formulas whose special values carry any failure through to their result.
#pragma once

#include "decimal/convert.h"
#include "decimal/transcendental.h"
#include "decimal/zqreal.h"

namespace zqv {

// A routine of one operand and one result, as a value; its code folded into e.
template <typename F>
inline zqreal Unary(F routine, const zqreal &a, Errors &e) {
  zqreal r{};
  e = MaxErr(e, routine(&a, &r));
  return r;
}

#define ZQV_BINARY(name, call)                                      \
  inline zqreal name(const zqreal &a, const zqreal &b, Errors &e) { \
    zqreal r{};                                                     \
    e = MaxErr(e, call);                                            \
    return r;                                                       \
  }                                                                 \
  inline zqreal name(const zqreal &a, const zqreal &b) {            \
    Errors ignored = ERNone;                                        \
    return name(a, b, ignored);                                     \
  }
ZQV_BINARY(Add, firadd(&a, &b, &r))
ZQV_BINARY(Sub, firadd(&a, &b, &r, true))
ZQV_BINARY(Mul, fimul(&a, &b, &r))
ZQV_BINARY(Div, fidiv(&a, &b, &r))
ZQV_BINARY(Pow, fpow(&a, &b, &r, PowSpecialValues))
#undef ZQV_BINARY

#define ZQV_UNARY(name, call)                                            \
  inline zqreal name(const zqreal &a, Errors &e) {                       \
    return Unary([](const zqreal *x, zqreal *r) { return call; }, a, e); \
  }                                                                      \
  inline zqreal name(const zqreal &a) {                                  \
    Errors ignored = ERNone;                                             \
    return name(a, ignored);                                             \
  }
ZQV_UNARY(Sqrt, fisqrt(x, r))
ZQV_UNARY(Exp, fiexpm(x, r, nullptr))
ZQV_UNARY(Expm1, fiexpm(x, nullptr, r))  // e^x - 1
ZQV_UNARY(Ln, filn(x, r))
ZQV_UNARY(Ln1p, filnp1(x, r))  // ln(1 + x)
ZQV_UNARY(Neg, fichs2(x, r))
ZQV_UNARY(Abs, fiabs2(x, r))
ZQV_UNARY(IntPart, fiIP(x, r))
ZQV_UNARY(FracPart, fiFP(x, r))
ZQV_UNARY(Floor, fifloor(x, r))
ZQV_UNARY(Half, fidiv2(x, r))
ZQV_UNARY(Twice, fimul2(x, r))
#undef ZQV_UNARY

// Rounded half away from zero to `places` decimals.
inline zqreal RoundPlaces(const zqreal &x, long places, Errors &e) {
  zqreal r{};
  e = MaxErr(e, firnd(&x, places, &r));
  return r;
}
// Rounded to the 12 digits shown to the user.
inline zqreal Round(const zqreal &a) {
  zqreal r = a;
  fNorm_L(ERNone, &r);
  return r;
}
inline zqreal Int(int32_t v) {
  zqreal r{};
  return *fi32ToZQ(v, &r);
}
// A machine count as a real.
inline zqreal Count(unsigned n) {
  zqreal r{};
  fu32ToZQ(n, &r);
  return r;
}

// A code of 2 or more is a failure.
constexpr bool Failed(Errors e) { return e > ERInexact; }

// Tests that are false whenever an operand is not-a-number, so that a check written as "valid
// when" rejects not-a-number.
inline bool Lt(const zqreal &a, const zqreal &b) { return fLT(&a, &b); }
inline bool Le(const zqreal &a, const zqreal &b) { return fLE(&a, &b); }
inline bool Eq(const zqreal &a, const zqreal &b) { return fEQ(&a, &b); }
// |a| < |b|.
inline bool MagLt(const zqreal &a, const zqreal &b) { return fMLT(&a, &b); }
inline bool IsZero(const zqreal &a) { return zqIsFinite(&a) && zqIsZero(&a); }
inline bool IsNeg(const zqreal &a) { return zqIsNeg(&a); }
// A finite integer.
inline bool IsInteger(const zqreal &a) { return zqIsFinite(&a) && fiInteger(&a); }

// Writes v to an optional output, keeping the output's reference count.
inline void Store(zqreal *out, const zqreal &v) {
  if (out == nullptr) return;
  const uint16_t count = out->refCount;
  *out = v;
  out->refCount = count;
}

}  // namespace zqv
