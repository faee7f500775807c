// Helpers shared by the conversion routines.
#pragma once

#include <cstdint>

#include "decimal/zqreal.h"

namespace zqconv {

// Writes m times 10^scale into *r (m non-zero, at most fifteen digits): kind 1 or 0xFF, the type
// byte normalised, the reference count kept.
void SetMagnitude(uint64_t m, int scale, bool negative, zqreal *r);

// Divides m by 10 until it is below limit; each step rounds half up on the digit it drops.
// Returns the number of divisions.
int DropDigits(uint64_t &m, uint64_t limit);

// The integer digits of a finite x with exponent at most 19, truncated toward zero (the sign is
// ignored); digits beyond the fifteenth count as zeros. A negative exponent gives 0.
uint64_t IntegerMagnitude(const zqreal *x);

// Whether any digit below the units digit of x is non-zero.
bool HasFraction(const zqreal *x);

}  // namespace zqconv
