// The BCD word routines every arithmetic step uses, defined inline so that the adders and the
// normalisation compile to straight-line code without calls.
#pragma once

#include <cstdint>

namespace bcdword {
constexpr uint64_t kSixes = 0x6666666666666666ULL;
// Bit 4i set for every nibble i from 1 to 15: where a carry or borrow into nibble i shows.
constexpr uint64_t kNibbleLowBits = 0x1111111111111110ULL;
}  // namespace bcdword

inline uint64_t dcbAddAdjust(uint64_t a, uint64_t b) {
  // Add with every nibble biased by 6 so decimal carries become binary carries, then take the
  // bias back out of the nibbles that did not carry.
  uint64_t biased = a + bcdword::kSixes;
  uint64_t sum = biased + b;
  bool topCarry = sum < biased;
  uint64_t carries = sum ^ biased ^ b;  // bit i: carry into bit i
  uint64_t noCarry = ~carries & bcdword::kNibbleLowBits;
  uint64_t fix = (noCarry >> 2) | (noCarry >> 3);
  if (!topCarry) fix |= 6ULL << 60;
  return sum - fix;
}

inline uint64_t dcbSubAdjust(uint64_t a, uint64_t b) {
  // Binary difference; every nibble that borrowed holds its digit plus 16 and loses 6.
  uint64_t diff = b - a;
  uint64_t borrows = (b ^ a ^ diff) & bcdword::kNibbleLowBits;  // bit 4i: nibble i-1 borrowed
  uint64_t fix = (borrows >> 2) | (borrows >> 3);
  if (b < a) fix |= 6ULL << 60;
  return diff - fix;
}

inline uint64_t dcbShiftRound(uint64_t a, int n) {
  if (n <= 0) return a;
  if (n > 16) return 0;
  unsigned last = unsigned(a >> (4 * (n - 1))) & 0xF;
  uint64_t r = n == 16 ? 0 : a >> (4 * n);
  return last >= 5 ? dcbAddAdjust(r, 1) : r;
}

inline uint64_t dcbShiftRound2(uint64_t a, int n) {
  if (n <= 0) return a;
  if (n >= 16) return a != 0 ? 1 : 0;
  uint64_t dropped = a & ((1ULL << (4 * n)) - 1);
  uint64_t r = a >> (4 * n);
  return dropped != 0 ? dcbAddAdjust(r, 1) : r;
}

inline bool dcbsub128(const uint32_t *a, uint32_t *b) {
  uint64_t aLo = a[0] | uint64_t(a[1]) << 32, aHi = a[2] | uint64_t(a[3]) << 32;
  uint64_t bLo = b[0] | uint64_t(b[1]) << 32, bHi = b[2] | uint64_t(b[3]) << 32;
  // BCD words order like their values, so the comparison is a plain two-word one.
  if (aHi > bHi || (aHi == bHi && aLo > bLo)) return true;
  bool lowBorrow = bLo < aLo;
  uint64_t lo = dcbSubAdjust(aLo, bLo);
  uint64_t hi = dcbSubAdjust(aHi, bHi);
  if (lowBorrow) hi = dcbSubAdjust(1, hi);
  b[0] = uint32_t(lo);
  b[1] = uint32_t(lo >> 32);
  b[2] = uint32_t(hi);
  b[3] = uint32_t(hi >> 32);
  return false;
}
