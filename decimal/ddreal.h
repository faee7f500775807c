// Double-double reals: a value held as the unevaluated sum hi + lo of two doubles, about 32
// significant digits. The kernels whose fifteen-digit forms lose digits (a logarithm multiplied by
// a large factor, an exponent formed as the difference of large terms) compute in this form, so
// that the final rounding to fifteen digits is the only one that matters. A decimal real converts
// exactly: its fifteen-digit mantissa fits one double, and its decimal exponent is kept apart
// wherever a value could leave the range of doubles.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "decimal/zqreal.h"

namespace dd {

struct TDD {
  double hi;
  double lo;
};

// a + b exactly, as the rounded sum and its error.
inline TDD TwoSum(double a, double b) {
  const double s = a + b, bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}
// The same for |a| >= |b|.
inline TDD QuickTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}
// a b exactly, by splitting each factor into halves of 26 bits.
inline TDD TwoProd(double a, double b) {
  constexpr double kSplit = 134217729.0;  // 2^27 + 1
  const double p = a * b;
  const double ta = kSplit * a, ah = ta - (ta - a), al = a - ah;
  const double tb = kSplit * b, bh = tb - (tb - b), bl = b - bh;
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

inline TDD operator+(TDD a, TDD b) {
  TDD s = TwoSum(a.hi, b.hi);
  const TDD t = TwoSum(a.lo, b.lo);
  s.lo += t.hi;
  s = QuickTwoSum(s.hi, s.lo);
  s.lo += t.lo;
  return QuickTwoSum(s.hi, s.lo);
}
// a + b for a double b whose sum with a.hi cancels no more than half of a.hi: the sum with TDD{b, 0}
// without the steps that add the zero low part. Those steps leave the pair as it is but for the
// sign of a zero low part, which adds, multiplies and rounds away without trace; with the bound
// the pair is exact after the first renormalisation already.
inline TDD AddDouble(TDD a, double b) {
  TDD s = TwoSum(a.hi, b);
  s.lo += a.lo;
  return QuickTwoSum(s.hi, s.lo);
}
inline TDD operator-(TDD a) { return {-a.hi, -a.lo}; }
inline TDD operator-(TDD a, TDD b) { return a + -b; }
inline TDD operator*(TDD a, TDD b) {
  TDD p = TwoProd(a.hi, b.hi);
  p.lo += a.hi * b.lo + a.lo * b.hi;
  return QuickTwoSum(p.hi, p.lo);
}
inline TDD operator/(TDD a, TDD b) {
  const double q1 = a.hi / b.hi;
  TDD r = a - b * TDD{q1, 0};
  const double q2 = r.hi / b.hi;
  r = r - b * TDD{q2, 0};
  const double q3 = r.hi / b.hi;
  return QuickTwoSum(q1, q2) + TDD{q3, 0};
}
// a 2^k, exactly while no part leaves the range of doubles. While 2^k is itself a normal double the
// scaling is one product by it, rounded once as the library's scaling rounds.
inline TDD Ldexp(TDD a, int k) {
  constexpr int kMinNormal = -1022, kMaxNormal = 1023, kBias = 1023, kMantissaBits = 52;
  if (k < kMinNormal || k > kMaxNormal) return {std::ldexp(a.hi, k), std::ldexp(a.lo, k)};
  const double scale = std::bit_cast<double>(uint64_t(k + kBias) << kMantissaBits);
  return {a.hi * scale, a.lo * scale};
}

inline constexpr TDD kLn2{0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56};
inline constexpr TDD kLn10{0x1.26bb1bbb55516p+1, -0x1.f48ad494ea3e9p-53};
// ln(2 pi) / 2.
inline constexpr TDD kHalfLn2Pi{0x1.d67f1c864beb5p-1, -0x1.65b5a1b7ff5dfp-55};

// e^x - 1, keeping its relative precision for small x; |x| below 700.
TDD Expm1(TDD x);
// e^x as m 10^n with 1 <= m < 10 (up to the last bits); x of any size whose power of ten fits
// 64 bits.
struct TScaled {
  TDD m;
  int64_t n;
};
TScaled ExpDecimal(TDD x);
// ln(1 + t) for t > -1, keeping its relative precision for small t.
TDD Log1p(TDD t);
// ln x of a positive finite decimal real.
TDD Ln(const zqreal &x);
// ln x of a positive double-double below 10^300, to about 10^-31 absolutely.
TDD Ln(TDD x);
// A finite decimal real, a sixteenth digit in the carry nibble included: exactly for fifteen digits
// and exponents up to 22 in magnitude, else to the last bits (exponents within about 300).
TDD FromReal(const zqreal &x);
// m 10^n as a decimal real of fifteen digits: the nearest one, except that a value lying just off
// a rounding tie of the twelfth digit keeps the side of the tie it lies on, so that the rounding
// to twelve digits is correct. Exponents beyond the working range give an infinity or zero.
zqreal ToReal(TDD m, int64_t n);
inline zqreal ToReal(TScaled s) { return ToReal(s.m, s.n); }
// Whether the digits 13 to 15 of a normalised result lie within fifteen units of the fifteenth
// digit of a rounding tie of the twelfth: there the errors of a fifteen-digit kernel (up to about
// ten units for the exponential of a large negative argument, a reciprocal) could decide the
// rounding, and the result is taken again in this form.
inline bool NearTie(const zqreal &r) {
  const uint64_t guard = r.mant & 0xFFF;  // BCD digits compare as their values
  return guard >= 0x485 && guard <= 0x515;
}
// The decimal real e^x, rounded as ToReal rounds: ToReal(ExpDecimal(x)).
zqreal ExpReal(TDD x);
// y ln x for a positive finite decimal real x and a finite y: FromReal(y) * Ln(x).
TDD LnTimes(const zqreal &x, const zqreal &y);
// e^(y ln x) for a positive finite x and a finite y as ToReal(ExpDecimal(LnTimes(x, y))) gives it,
// where a shorter evaluation settles the rounding: true and the result in out, or false when the
// operands or the digits call for the full evaluation (a base or exponent of other than fifteen
// digits, |y| from 10^5 or below 10^-20, |y ln x| from 1000, digits near a rounding boundary).
bool PowerQuick(const zqreal &x, const zqreal &y, zqreal *out);

}  // namespace dd
