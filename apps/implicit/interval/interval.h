// Closed intervals of doubles with outward rounding, the one-ulp steps, the rounding-mode guard
// and small exact fractions: the values every part of the interval evaluator works with. The
// evaluator keeps the rounding mode downward while it works; an upper bound is formed as the
// negation of a rounded-down negated result, so each bound is rounded away from the value.
#pragma once

#include <bit>
#include <cfenv>
#include <cstdint>
#include <limits>

#include "decimal/zqreal.h"

inline constexpr double N_Infinity = std::numeric_limits<double>::infinity();
inline constexpr double N_NegInfinity = -std::numeric_limits<double>::infinity();
inline constexpr double N_Max = std::numeric_limits<double>::max();
inline constexpr double N_NegMax = -std::numeric_limits<double>::max();
inline constexpr double N_2_32 = 4294967296.0;
inline constexpr double N_2_64 = 18446744073709551616.0;
// Multiples of pi rounded to nearest.
inline constexpr double N_Pi = 3.141592653589793;
inline constexpr double N_p5_Pi = 1.5707963267948966;
inline constexpr double N_2_Pi = 6.283185307179586;
inline constexpr double N_1p5_Pi = 4.71238898038469;
inline constexpr double N_2p5_Pi = 7.853981633974483;
inline constexpr double N_3p5_Pi = 10.995574287564276;
// The two adjacent doubles that enclose 180/pi, pi/180, pi, pi/2 and 2 pi.
inline constexpr double NI_180_dPi_lower = 57.295779513082316, NI_180_dPi_upper = 57.29577951308232;
inline constexpr double NI_Pi_d180_lower = 0.017453292519943295, NI_Pi_d180_upper = 0.0174532925199433;
inline constexpr double NI_Pi_lower = 3.141592653589793, NI_Pi_upper = 3.1415926535897936;
inline constexpr double NI_p5_Pi_lower = 1.5707963267948966, NI_p5_Pi_upper = 1.5707963267948968;
inline constexpr double NI_2_Pi_lower = 6.283185307179586, NI_2_Pi_upper = 6.283185307179587;

// The next double toward minus and toward plus infinity, as nextafter gives them, stepped on the
// bits inline: the interval code steps every library result outward, and the call cost more than
// the function it guarded.
inline double N__Pred(double x) {
  if (!(x > N_NegInfinity)) return x;  // minus infinity, and not-a-number
  if (x == 0) return -std::numeric_limits<double>::denorm_min();
  const uint64_t bits = std::bit_cast<uint64_t>(x);
  return std::bit_cast<double>(x > 0 ? bits - 1 : bits + 1);
}
inline double N__Succ(double x) {
  if (!(x < N_Infinity)) return x;
  if (x == 0) return std::numeric_limits<double>::denorm_min();
  const uint64_t bits = std::bit_cast<uint64_t>(x);
  return std::bit_cast<double>(x > 0 ? bits + 1 : bits - 1);
}

// Sets a rounding mode for its lifetime and gives the caller's back on every way out.
class CRoundingMode {
 public:
  explicit CRoundingMode(int mode) : saved(fegetround()) { fesetround(mode); }
  ~CRoundingMode() { fesetround(saved); }
  CRoundingMode(const CRoundingMode &) = delete;
  CRoundingMode &operator=(const CRoundingMode &) = delete;

 private:
  int saved;
};

struct TInterval {
  double lower = 0;
  double upper = 0;

  // The integer enclosed by the two doubles nearest it (a point up to 2^53).
  void SetTo(uint64_t a);
  void SetTo(int64_t a);
  // The tightest enclosure of a decimal real: the largest double not above it and the smallest
  // not below it (not-a-number gives [-inf, +inf]). The caller's rounding mode is kept.
  void SetTo(const zqreal &z);
  // A range given by two decimal ends: the lower end's enclosure's lower bound and the upper end's
  // upper bound.
  void SetTo(const zqreal &a, const zqreal &b);
  // For the downward rounding mode: a - b with the upper bound rounded upward through a negation.
  void SetToSub_RD(const TInterval &a, const TInterval &b);
  // For the downward rounding mode and x >= 0: x times a.
  void SetToPosMult_RD(double x, const TInterval &a);
  // The midpoint, safe from overflow: (lower + upper) / 2 when halving first loses the value.
  double NumMidpoint() const;
  bool IsPoint() const { return lower == upper; }
};

// The midpoint of two intervals, for the downward rounding mode.
void Average_RD(const TInterval &a, const TInterval &b, TInterval &out);
// One double for a decimal real: the midpoint of its enclosure.
double ZQAsNum(const zqreal &z);

// The fractions of the interval evaluator live in their namespace: the plot's coefficient
// rounder has a fraction type of its own.
namespace interval {

// An exact signed rational with 32-bit magnitudes; a denominator of 0 means unknown (an overflow
// or a value that is not a fraction).
struct TFraction {
  uint8_t positive;
  uint32_t numerator;
  uint32_t denominator;

  static const TFraction unknown, zero, one;

  bool IsUnknown() const { return denominator == 0; }
  bool IsZero() const { return denominator != 0 && numerator == 0; }
  TFraction operator-() const {
    TFraction f = *this;
    f.positive ^= 1;
    return f;
  }
  static TFraction Add(const TFraction &a, const TFraction &b);
  static TFraction Mul(const TFraction &a, const TFraction &b);
  static TFraction Squ(const TFraction &a);
  // Rewrites both over their least common denominator; false, both unchanged, on an unknown
  // denominator or an overflow.
  static bool CommonBase(TFraction &a, TFraction &b);
  void ToLowestTerms();
  TFraction Recip() const;
  TFraction PowPos(uint32_t n) const;
  TFraction Pow(int64_t n) const;
  bool operator==(const TFraction &o) const {
    return positive == o.positive && numerator == o.numerator && denominator == o.denominator;
  }
};
inline TFraction operator+(const TFraction &a, const TFraction &b) { return TFraction::Add(a, b); }
inline TFraction operator*(const TFraction &a, const TFraction &b) { return TFraction::Mul(a, b); }

}  // namespace interval
