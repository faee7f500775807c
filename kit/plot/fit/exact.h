// Exact signed integers for the least-squares fits of sketched strokes: the normal equations are
// solved by Cramer's rule on exact integer sums, so no rounding enters before the last division.
//
// Csmint<Tuint128> is a sign and a 128-bit magnitude (products of two 64-bit values, 2 by 2 and
// 3 by 3 determinants); Csmint<Tuint128extended<unsigned int>> a sign and a 160-bit magnitude
// (4 by 4 determinants, fixed-point 3 by 3 determinants). A result that would leave its range is
// not wrapped: it is marked overflowed, and it converts to not-a-number, so that the fit built on
// it reports itself invalid instead of showing a wrong curve.
#pragma once

#include <cstdint>

#include "decimal/zqreal.h"

using Tuint128 = unsigned __int128;

template <typename T>
struct ValLimits;
template <>
struct ValLimits<Tuint128> {
  static constexpr Tuint128 min = 0;
  static constexpr Tuint128 max = ~Tuint128(0);
};

// An unsigned magnitude of 128 bits with a high word above it.
template <typename H>
struct Tuint128extended {
  // Characters reserved for the decimal text of such a magnitude.
  static constexpr long max_length_strung = sizeof(H) == 4 ? 49 : 59;

  H hi = 0;
  Tuint128 lo = 0;

  bool IsZero() const { return hi == 0 && lo == 0; }
  // Divides by 10^9 in place; the remainder.
  uint32_t DivideByABillion();
};

template <typename M>
struct Csmint;

template <>
struct Csmint<Tuint128> {
  bool neg = false;
  bool overflow = false;
  Tuint128 mag = 0;

  Csmint() = default;
  Csmint(bool negative, Tuint128 magnitude) : neg(negative), mag(magnitude) {}
  // a * b exactly.
  Csmint(long long a, long long b);
  // a * m; a magnitude beyond 128 bits marks the result overflowed.
  Csmint(long long a, const Csmint &m);

  // a * d - b * c exactly.
  static Csmint Det(long long a, long long b, long long c, long long d);
  Csmint operator+(const Csmint &o) const;
  Csmint operator-() const { return Csmint(!neg, mag).WithOverflow(overflow); }
  Csmint operator-(const Csmint &o) const { return *this + -o; }
  Csmint WithOverflow(bool o) const {
    Csmint r = *this;
    r.overflow = overflow || o;
    return r;
  }
  bool IsZero() const { return mag == 0; }
  // The first 15 significant digits (later ones dropped), the sign, and the real 0 for zero;
  // not-a-number when overflowed.
  zqreal ToReal() const;
};

using Tuint160 = Tuint128extended<unsigned int>;

template <>
struct Csmint<Tuint160> {
  bool neg = false;
  bool overflow = false;
  Tuint160 mag;

  Csmint() = default;
  explicit Csmint(const Csmint<Tuint128> &m) : neg(m.neg), overflow(m.overflow) { mag.lo = m.mag; }
  // a * m exactly in 160 bits (overflowed beyond).
  Csmint(long long a, const Csmint<Tuint128> &m);
  Csmint operator+(const Csmint &o) const;
  Csmint operator-() const {
    Csmint r = *this;
    r.neg = !neg;
    return r;
  }
  bool IsZero() const { return mag.IsZero(); }
  zqreal ToReal() const;
};

// A 128-bit signed integer read as a fixed-point number with 36 fractional bits.
struct Csmint129__fix36 {
  Csmint<Tuint128> value;
  operator zqreal() const;
};

// 2^36, the unit of the fixed-point numbers of the fits.
inline constexpr int kFix36 = 36;
inline constexpr long long kFix36One = 1ll << kFix36;

// a(ei - fh) - b(di - fg) + c(dh - eg) with 128-bit minors and sum (overflowed beyond).
Csmint<Tuint128> Det3(const long long m[3][3]);
// The same with entry-times-minor products and the sum in 160 bits.
Csmint<Tuint160> Det3Wide(const long long m[3][3]);
// Expansion along the first row into exact 3 by 3 minors, products and sum in 160 bits.
Csmint<Tuint160> Det4(const long long m[4][4]);

// The angle of the point (b, a) in radians: not-a-number at the origin and for not-a-number.
zqreal atan2__AMRad(const zqreal &a, const zqreal &b);

// A turn, half a turn and a quarter turn in the calculator's angle mode.
zqreal FullTurn();
zqreal HalfTurn();
zqreal QuarterTurn();
