// The stages of the trigonometric functions after the pseudo-rotation, in binary integers: the
// quotient of the rotation's two registers and the cosine of an arctangent, 1 / sqrt(1 + u^2).
// Each stage truncates to fifteen digits exactly where the decimal division, product, truncating
// sum and square root truncate, so the digits are theirs; only the BCD words between the stages
// are gone.
#pragma once

#include <cstdint>

#include "decimal/zqreal.h"

namespace trans {

// A positive value m 10^(exp - 14) with m from 10^14 to below 10^15: a normalised mantissa read
// as a binary integer, and its exponent.
struct TDigits {
  uint64_t m;
  int32_t exp;
};

// A positive register below 10^16 whose units digit is the top one of sixteen, times 10^scale,
// normalised as fNorm normalises it: a sixteenth digit is dropped, leading zeros shifted out.
TDigits DigitsOfUnitsTop(uint64_t reg, int scale);

// a / b truncated to fifteen digits, as fdiv divides.
TDigits Quotient(TDigits a, TDigits b);

// The value written into *r as fdiv writes a positive quotient: the header kept, the type marked
// normalised.
void PutDigits(TDigits v, zqreal *r);

// 1 / sqrt(1 + u^2) for a positive u, computed as fimul, fiadd, fisqrt and fidiv compute
// fidiv(1, fisqrt(fiadd(fimul(u, u), 1))), and written into *r as fidiv writes it: zero when the
// square overflows the working range. u is normalised, or has an exponent of -9 or less (its
// square then vanishes beside 1 whatever its digits).
void CosOfAtan(TDigits u, zqreal *r);

}  // namespace trans
