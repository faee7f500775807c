// Whole numbers of at most twelve digits as binary integers and back, for a loop that steps such a
// variable by such a step: their sum or difference is exact, so the adder followed by the rounding
// to twelve digits writes the canonical record of the binary result (when that is neither zero nor
// of thirteen digits), and the loop can carry the binary value from step to step instead of
// adding digits.
#pragma once

#include <cstdint>

#include "decimal/arith_internal.h"
#include "decimal/bcd_binary.h"

namespace zqsmall {

// Integers below this magnitude have at most twelve digits.
constexpr int64_t kLimit = 1000000000000LL;

// The value of a record in canonical form (a number, a leading digit from 1 to 9, no carry, every
// nibble a digit) that is a non-zero whole number below 10^12 in magnitude; false for any other.
inline bool ToBinary(const zqreal &x, int64_t *value) {
  if ((x.kind != ZQKindPos && x.kind != ZQKindNeg) || x.exp < 0 || x.exp > 11) return false;
  const uint64_t lead = x.mant >> 56;
  if (lead == 0 || lead > 9) return false;
  // A nibble above 9 carries when 6 is added to it.
  constexpr uint64_t kSixes = 0x0666666666666666ULL, kCarries = 0x1111111111111110ULL;
  if (((x.mant + kSixes) ^ x.mant ^ kSixes) & kCarries) return false;
  const int fraction = 4 * (14 - x.exp);
  if (x.mant & ((uint64_t(1) << fraction) - 1)) return false;
  const int64_t magnitude = int64_t(bcdbin::BcdToBinary(x.mant >> fraction));
  *value = x.kind == ZQKindNeg ? -magnitude : magnitude;
  return true;
}

// Writes the canonical record of a non-zero value below 10^12 in magnitude into r as the adder
// and the rounding write a sum: r keeps its count and its type's object bits, marked normalised.
inline void FromBinary(int64_t value, zqreal *r) {
  const uint64_t magnitude = value < 0 ? 0 - uint64_t(value) : uint64_t(value);
  const uint64_t digits = bcdbin::TwelveDigitsToBcd(magnitude);
  const int count = (67 - __builtin_clzll(digits)) / 4;
  zqarith::SetValue(r, value < 0 ? ZQKindNeg : ZQKindPos, count - 1, digits << (4 * (15 - count)));
  zqarith::NormaliseType(r);
}

}  // namespace zqsmall
