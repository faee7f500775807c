// Conversions between BCD words and binary integers for the kernels that compute in binary. To
// binary, the digits are combined a level at a time in parallel lanes of one 64-bit word; to BCD,
// the number is split into four groups of four digits, each read from a table. Either way a
// conversion costs a few multiplications instead of one per digit.
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The values of two BCD words at once, as BcdToBinary gives each. With SSE2 both go through the
// same steps in one vector register: each byte's high nibble counts 10 where it stood for 16, so
// six times it comes off; each 16-bit lane's high byte counts 100 for 256; the 32-bit lanes'
// halves combine in one multiply-add, and the 64-bit lanes' in one product.
struct TBinaryPair {
  uint64_t first, second;
};
inline TBinaryPair BcdPairToBinary(uint64_t first, uint64_t second) {
#if defined(__SSE2__)
  __m128i v = _mm_set_epi64x(int64_t(second), int64_t(first));
  // The factors pass through an empty statement the compiler cannot see into, so that each
  // product stays one multiplication instead of the several shifts and adds it would make of it.
  __m128i six = _mm_set1_epi16(6), hundredFiftySix = _mm_set1_epi16(256 - 100);
  __asm__("" : "+x"(six), "+x"(hundredFiftySix));
  const __m128i highNibbles = _mm_and_si128(_mm_srli_epi16(v, 4), _mm_set1_epi8(0x0F));
  v = _mm_sub_epi16(v, _mm_mullo_epi16(highNibbles, six));
  v = _mm_sub_epi16(v, _mm_mullo_epi16(_mm_srli_epi16(v, 8), hundredFiftySix));
  v = _mm_madd_epi16(v, _mm_set1_epi32(10000 << 16 | 1));
  v = _mm_add_epi64(_mm_and_si128(v, _mm_set1_epi64x(0xFFFFFFFF)),
                    _mm_mul_epu32(_mm_srli_epi64(v, 32), _mm_set1_epi64x(int64_t(kTen8))));
  return {uint64_t(_mm_cvtsi128_si64(v)), uint64_t(_mm_cvtsi128_si64(_mm_unpackhi_epi64(v, v)))};
#else
  return {BcdToBinary(first), BcdToBinary(second)};
#endif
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

// The reciprocal of a divisor d above 8 for dividends below 2^60: with l the bits of d, the
// multiplier ceil(2^(60 + l) / d) gives the exact quotient of every such dividend, and the shift,
// less the 64 of the product's high word, is 60 + l - 64.
struct Reciprocal {
  uint64_t multiplier;
  int shift;
};
constexpr int kDividendBits = 60;
constexpr Reciprocal ReciprocalOf(uint64_t d) {
  int l = 0;
  while ((u128(1) << l) < d) ++l;
  return {uint64_t(((u128(1) << (kDividendBits + l)) + d - 1) / d), kDividendBits + l - 64};
}
static_assert(ReciprocalOf(9).shift == 0, "from 9 up every shift takes the product's high word");

// floor(v / d) for v below 2^60, d given by its reciprocal.
inline uint64_t Divide(uint64_t v, Reciprocal d) { return uint64_t((u128(v) * d.multiplier) >> 64) >> d.shift; }

namespace detail {

inline constexpr auto kInversePow10 = [] {
  struct Table {
    Reciprocal r[19];
  } t{};
  u128 d = 10;
  for (int j = 1; j < 19; ++j, d *= 10) t.r[j] = ReciprocalOf(uint64_t(d));
  return t;
}();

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

// 10^j for j from 0 to 19.
constexpr uint64_t Pow10(int j) { return j == 0 ? 1 : 10 * Pow10(j - 1); }

// floor(v / 10^j) for v below 2^60 and j from 1 to 18, as a product and a shift.
inline uint64_t DivPow10(uint64_t v, int j) { return Divide(v, detail::kInversePow10.r[j]); }

// The sixteen BCD digits of v, which must be below 10^16. The three quotients by powers of 10^4
// come from v independently, so the four groups are ready after one division and one product.
inline uint64_t BinaryToBcd(uint64_t v) {
  const uint64_t x1 = v / 10000, x2 = v / kTen8, x3 = v / 1000000000000ULL;
  const uint16_t *t = detail::kFourDigits.bcd;
  return uint64_t(t[x3]) << 48 | uint64_t(t[x2 - x3 * 10000]) << 32 | uint64_t(t[x1 - x2 * 10000]) << 16 |
         t[v - x1 * 10000];
}

// The twelve BCD digits of v, which must be below 10^12: three groups of four.
inline uint64_t TwelveDigitsToBcd(uint64_t v) {
  const uint64_t x1 = v / 10000, x2 = v / kTen8;
  const uint16_t *t = detail::kFourDigits.bcd;
  return uint64_t(t[x2]) << 32 | uint64_t(t[x1 - x2 * 10000]) << 16 | t[v - x1 * 10000];
}

}  // namespace bcdbin
