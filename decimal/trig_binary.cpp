// The trigonometric stages after the pseudo-rotation in binary integers, truncating as the
// decimal operations do.
#include "decimal/trig_binary.h"

#include "decimal/bcd_binary.h"

namespace trans {

namespace {

using bcdbin::kTen14;
using bcdbin::kTen15;
using bcdbin::kTen7;
using bcdbin::u128;

constexpr int32_t kWorkMaxExp = 49999;

// floor(u^2 / 10^14) for u below 10^15, without a 128-bit division: with u = h 10^7 + l the
// square is h^2 10^14 + 2 h l 10^7 + l^2, every term in 64 bits.
uint64_t SquareOver1e14(uint64_t u) {
  const uint64_t h = u / kTen7, l = u % kTen7;
  const uint64_t middle = 2 * h * l;
  const uint64_t tail = (middle % kTen7) * kTen7 + l * l;
  return h * h + middle / kTen7 + tail / kTen14;
}

// 1 + s truncated to fifteen digits, as the truncating adder adds: the smaller operand loses the
// digits below the larger one's last, a sixteenth digit of the sum is dropped, and an operand
// fifteen decades or more below the other is dropped whole.
TDigits OnePlus(TDigits s) {
  if (s.exp < -15) return {kTen14, 0};
  if (s.exp > 15) return s;
  uint64_t sum = s.exp >= 0 ? s.m + kTen14 / bcdbin::Pow10(s.exp) : kTen14 + bcdbin::DivPow10(s.m, -s.exp);
  TDigits r{sum, s.exp > 0 ? s.exp : 0};
  if (sum >= kTen15) {
    r.m = sum / 10;
    ++r.exp;
  }
  return r;
}

// floor(sqrt(n)) for n = m 10^14 or m 10^15 below 10^30: a double estimate within a unit or two,
// corrected to the exact integer root.
uint64_t IntegerRoot(uint64_t m, bool odd) {
  const u128 n = u128(m) * (odd ? kTen15 : kTen14);
  uint64_t s = uint64_t(__builtin_sqrt(double(m) * (odd ? 10 : 1)) * 1e7);
  while (u128(s) * s > n) --s;
  while (u128(s + 1) * (s + 1) <= n) ++s;
  return s;
}

}  // namespace

TDigits DigitsOfUnitsTop(uint64_t reg, int scale) {
  if (reg >= kTen15) return {reg / 10, scale};
  TDigits d{reg, scale - 1};
  while (d.m < kTen14) {
    d.m *= 10;
    --d.exp;
  }
  return d;
}

TDigits Quotient(TDigits a, TDigits b) {
  // The quotient of a 10^14 or, when a's digits are below b's, of a 10^15: fifteen digits.
  const bool shift = a.m < b.m;
  uint64_t remainder;
  const uint64_t q = bcdbin::DivideNarrow(u128(a.m) * (shift ? kTen15 : kTen14), b.m, &remainder);
  return {q, a.exp - b.exp - int32_t(shift)};
}

void PutDigits(TDigits v, zqreal *r) {
  r->type = uint8_t((r->type & ZQTypeKindMask) | ZQTypeNormalised);
  r->kind = ZQKindPos;
  r->exp = v.exp;
  r->mant = bcdbin::BinaryToBcd(v.m);
}

void CosOfAtan(TDigits u, zqreal *r) {
  TDigits sum{kTen14, 0};
  if (u.exp > -9) {
    TDigits square{SquareOver1e14(u.m), 2 * u.exp};
    if (square.m >= kTen15) {
      square.m /= 10;
      ++square.exp;
    }
    // An infinite square leaves an infinite sum and root, whose reciprocal is zero.
    if (square.exp > kWorkMaxExp) {
      *r = ZQ_0;
      return;
    }
    sum = OnePlus(square);
  }
  const uint64_t root = IntegerRoot(sum.m, (sum.exp & 1) != 0);
  const int32_t rootExp = sum.exp >> 1;
  if (root == kTen14) {
    PutDigits({kTen14, -rootExp}, r);
    return;
  }
  uint64_t remainder;
  PutDigits({bcdbin::DivideNarrow(u128(kTen15) * kTen14, root, &remainder), -rootExp - 1}, r);
}

}  // namespace trans
