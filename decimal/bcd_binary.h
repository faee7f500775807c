// Conversions between BCD words and binary integers for the kernels that compute in binary: the
// digits are combined (or split) a level at a time in parallel lanes of one 64-bit word, so a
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
inline uint64_t BcdLanesToBinary(uint64_t x) {
  x = (x & 0x0F0F0F0F0F0F0F0FULL) + ((x >> 4) & 0x0F0F0F0F0F0F0F0FULL) * 10;
  x = (x & 0x00FF00FF00FF00FFULL) + ((x >> 8) & 0x00FF00FF00FF00FFULL) * 100;
  return (x & 0x0000FFFF0000FFFFULL) + ((x >> 16) & 0x0000FFFF0000FFFFULL) * 10000;
}

// The value of sixteen nibbles read as decimal digits, nibble 15 the most significant.
inline uint64_t BcdToBinary(uint64_t x) {
  x = BcdLanesToBinary(x);
  return (x & 0xFFFFFFFFULL) + (x >> 32) * kTen8;
}

namespace detail {

// Two four-digit numbers (below 10^4) in the two 32-bit lanes of w, as BCD: eight nibbles, the
// high lane's digits above the low lane's.
inline uint64_t FourDigitPairToBcd(uint64_t w) {
  uint64_t q = ((w * 5243) >> 19) & 0x0000007F0000007FULL;  // lane / 100
  w = (q << 16) | (w - q * 100);                            // four 16-bit lanes below 100
  q = ((w * 103) >> 10) & 0x000F000F000F000FULL;            // lane / 10
  w = (q << 8) | (w - q * 10);                              // eight bytes, one digit each
  w = (w | (w >> 4)) & 0x00FF00FF00FF00FFULL;
  w = (w | (w >> 8)) & 0x0000FFFF0000FFFFULL;
  return (w | (w >> 16)) & 0xFFFFFFFFULL;
}

}  // namespace detail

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

// The sixteen BCD digits of v, which must be below 10^16.
inline uint64_t BinaryToBcd(uint64_t v) {
  uint64_t hi = v / kTen8, lo = v % kTen8;
  uint64_t upper = detail::FourDigitPairToBcd(((hi / 10000) << 32) | (hi % 10000));
  uint64_t lower = detail::FourDigitPairToBcd(((lo / 10000) << 32) | (lo % 10000));
  return (upper << 32) | lower;
}

}  // namespace bcdbin
