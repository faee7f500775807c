// Conversions between BCD words and binary integers for the kernels that compute in binary. To
// binary, the digits are combined a level at a time in parallel lanes of one 64-bit word; to BCD,
// the number is split into four groups of four digits, each read from a table. Either way a
// conversion costs a few multiplications instead of one per digit.
#pragma once

#include <cstdint>

namespace bcdbin {

__extension__ typedef unsigned __int128 u128;

constexpr uint64_t kTen7 = 10000000ULL;
constexpr uint64_t kTen8 = 100000000ULL;
constexpr uint64_t kTen14 = 100000000000000ULL;
constexpr uint64_t kTen15 = 1000000000000000ULL;
constexpr uint64_t kTen16 = 10000000000000000ULL;

// Each 32-bit lane of x, eight nibbles, converted to its binary value in place. Nibbles above 9
// count with their face value, as a digit-by-digit Horner sum would count them.
constexpr uint64_t BcdLanesToBinary(uint64_t x) {
  x = (x & 0x0F0F0F0F0F0F0F0FULL) + ((x >> 4) & 0x0F0F0F0F0F0F0F0FULL) * 10;
  x = (x & 0x00FF00FF00FF00FFULL) + ((x >> 8) & 0x00FF00FF00FF00FFULL) * 100;
  return (x & 0x0000FFFF0000FFFFULL) + ((x >> 16) & 0x0000FFFF0000FFFFULL) * 10000;
}

// The value of sixteen nibbles read as decimal digits, nibble 15 the most significant.
constexpr uint64_t BcdToBinary(uint64_t x) {
  x = BcdLanesToBinary(x);
  return (x & 0xFFFFFFFFULL) + (x >> 32) * kTen8;
}

// n / d and n % d for a quotient known to fit in 64 bits (n below d * 2^64).
inline uint64_t DivideNarrow(u128 n, uint64_t d, uint64_t *remainder) {
#if defined(__x86_64__)
  uint64_t q, r;
  __asm__("divq %4" : "=a"(q), "=d"(r) : "a"(uint64_t(n)), "d"(uint64_t(n >> 64)), "rm"(d));
  *remainder = r;
  return q;
#else
  uint64_t q = uint64_t(n / d);
  *remainder = uint64_t(n - u128(q) * d);
  return q;
#endif
}

namespace detail {

// The four BCD digits of every number below 10^4.
inline constexpr auto kFourDigits = [] {
  struct Table {
    uint16_t bcd[10000];
  } t{};
  for (unsigned v = 0; v < 10000; ++v)
    t.bcd[v] = uint16_t((v / 1000) << 12 | (v / 100 % 10) << 8 | (v / 10 % 10) << 4 | (v % 10));
  return t;
}();

}  // namespace detail

// The sixteen BCD digits of v, which must be below 10^16. The three quotients by powers of 10^4
// come from v independently, so the four groups are ready after one division and one product.
inline uint64_t BinaryToBcd(uint64_t v) {
  const uint64_t x1 = v / 10000, x2 = v / kTen8, x3 = v / 1000000000000ULL;
  const uint16_t *t = detail::kFourDigits.bcd;
  return uint64_t(t[x3]) << 48 | uint64_t(t[x2 - x3 * 10000]) << 32 | uint64_t(t[x1 - x2 * 10000]) << 16 |
         t[v - x1 * 10000];
}

}  // namespace bcdbin
