// Digit-level helpers of the conversions.
#include "decimal/convert_internal.h"

namespace zqconv {

void SetMagnitude(uint64_t m, int scale, bool negative, zqreal *r) {
  uint64_t bcd = 0;
  int digits = 0;
  for (; m != 0; m /= 10, ++digits) bcd |= (m % 10) << (4 * digits);
  r->type = uint8_t((r->type & ZQTypeKindMask) | ZQTypeNormalised);
  r->kind = negative ? ZQKindNeg : ZQKindPos;
  r->exp = digits - 1 + scale;
  // Puts the leading digit in nibble 14, so m may have at most fifteen digits: 123 with scale 0
  // becomes 0x123 << 48 with exp 2.
  r->mant = bcd << (4 * (15 - digits));
}

int DropDigits(uint64_t &m, uint64_t limit) {
  int steps = 0;
  while (m >= limit) {
    // The carry can reach the limit again, costing another step: 9996 under limit 1000 becomes
    // 1000, then 100, two steps.
    m = m / 10 + (m % 10 >= 5 ? 1 : 0);
    ++steps;
  }
  return steps;
}

uint64_t IntegerMagnitude(const zqreal *x) {
  uint64_t v = 0;
  // Places past the fifteenth digit fill with zeros; a negative exp yields 0, and exp above 18 can
  // overflow.
  for (int i = 0; i <= x->exp; ++i) v = v * 10 + (i < 15 ? (x->mant >> (4 * (14 - i))) & 0xF : 0);
  return v;
}

bool HasFraction(const zqreal *x) {
  if (x->exp >= 14) return false;
  if (x->exp < 0) return x->mant != 0;
  // With exp 2, the low twelve nibbles are the fraction.
  return (x->mant & ((uint64_t(1) << (4 * (14 - x->exp))) - 1)) != 0;
}

}  // namespace zqconv
