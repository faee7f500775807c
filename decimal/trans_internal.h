// Shared helpers of the transcendental kernels: the tables of the pseudo-division, a 32-digit BCD
// register for exact argument reduction, and conversions between zqreal and fixed-point registers.
#pragma once

#include <cstdint>

#include "decimal/bcd_binary.h"
#include "decimal/zqreal.h"

namespace trans {

// A register of sixteen BCD nibbles whose top nibble (15) is the units digit: "units-top" format.
constexpr uint64_t kUnitTop = 0x1000000000000000ULL;
// The mantissa format: units digit in nibble 14.
constexpr uint64_t kUnitLead = 0x0100000000000000ULL;

// atan(10^-k) * 10^k for k = 1..7, units-top.
inline constexpr uint64_t kAtanTable[8] = {
    0,
    0x0996686524911620ULL,
    0x0999966668666524ULL,
    0x0999999666666867ULL,
    0x0999999996666667ULL,
    0x0999999999966667ULL,
    0x0999999999999667ULL,
    0x0999999999999997ULL,
};

// The pseudo-rotation of the tangent kernel on units-top registers modulo 10^16 held as binary
// integers: from x = 1 and y = *y, q[k] steps at each decade k from 7 down to k0 (x less y / 10^2k
// and y plus x, at once), y losing its last digit between decades; then *x = x - 1, *y = y.
void RotateTangent(const int (&q)[8], int k0, uint64_t *x, uint64_t *y);
// Two such rotations at once, of counts qa from decade ka and qb from kb, their starting y in y:
// x and y of each as RotateTangent leaves them.
void RotateTwoTangents(const int (&qa)[8], int ka, const int (&qb)[8], int kb, uint64_t (&x)[2], uint64_t (&y)[2]);

// ln(1 + 10^-k) * 10^k for k = 0..7, units-top.
inline constexpr uint64_t kLnTable[8] = {
    0x0693147180559945ULL, 0x0953101798043249ULL, 0x0995033085316808ULL, 0x0999500333083533ULL,
    0x0999950003333083ULL, 0x0999995000033333ULL, 0x0999999500000333ULL, 0x0999999950000003ULL,
};
// The same as binary integers, units at 10^15.
inline constexpr auto kLnBinary = [] {
  struct Table {
    uint64_t v[8];
  } t{};
  for (int k = 0; k < 8; ++k) t.v[k] = bcdbin::BcdToBinary(kLnTable[k]);
  return t;
}();

// Thirty-two BCD digits in four words, least significant word first; digit 0 is the lowest.
struct Reg32 {
  uint32_t w[4];
};

// A register from a digit string whose first digit lands at position top; digits below 0 are dropped.
consteval Reg32 RegFromDigits(const char *digits, int top) {
  Reg32 r{{0, 0, 0, 0}};
  for (int i = 0; digits[i]; ++i) {
    int pos = top - i;
    if (pos < 0) break;
    r.w[pos / 8] |= uint32_t(digits[i] - '0') << (4 * (pos % 8));
  }
  return r;
}

inline unsigned RegDigit(const Reg32 &r, int pos) { return (r.w[pos / 8] >> (4 * (pos % 8))) & 0xF; }

__extension__ typedef unsigned __int128 RegBits;

// The register's nibbles as one 128-bit number, digit 0 lowest, and back.
inline RegBits RegLoad(const Reg32 &r) {
  return RegBits(r.w[0]) | RegBits(r.w[1]) << 32 | RegBits(r.w[2]) << 64 | RegBits(r.w[3]) << 96;
}
inline void RegStore(Reg32 &r, RegBits v) {
  for (int i = 0; i < 4; ++i) r.w[i] = uint32_t(v >> (32 * i));
}

inline bool RegEqual(const Reg32 &a, const Reg32 &b) {
  return a.w[0] == b.w[0] && a.w[1] == b.w[1] && a.w[2] == b.w[2] && a.w[3] == b.w[3];
}

// a > b.
inline bool RegGreater(const Reg32 &a, const Reg32 &b) {
  Reg32 t = b;
  return dcbsub128(a.w, t.w);
}

// Multiplies by 10, dropping the top digit.
inline void RegShiftLeft(Reg32 &r) {
  r.w[3] = (r.w[3] << 4) | (r.w[2] >> 28);
  r.w[2] = (r.w[2] << 4) | (r.w[1] >> 28);
  r.w[1] = (r.w[1] << 4) | (r.w[0] >> 28);
  r.w[0] <<= 4;
}

// Subtracts c from r while r is at least c; returns the count.
inline unsigned RegSubtractWhile(const Reg32 &c, Reg32 &r) {
  unsigned n = 0;
  while (!dcbsub128(c.w, r.w)) ++n;
  return n;
}

// Places the sixteen nibbles of a mantissa word so that nibble 14 lands at position lead; nibbles
// that would fall outside positions 0 to 31 are dropped.
inline void RegPlaceMantissa(Reg32 &r, uint64_t mant, int lead) {
  const int shift = lead - 14;  // in digits
  if (shift >= 32 || shift <= -16) return;
  RegStore(r, RegLoad(r) | (shift >= 0 ? RegBits(mant) << (4 * shift) : RegBits(mant >> (4 * -shift))));
}

// Sixteen digits of the register from position top (at most 31) downward, as a word (top digit
// in nibble 15); positions below 0 read as zeros.
inline uint64_t RegTake16(const Reg32 &r, int top) {
  const RegBits v = RegLoad(r);
  return top >= 15 ? uint64_t(v >> (4 * (top - 15))) : uint64_t(v << (4 * (15 - top)));
}

// The register as a positive zqreal whose units digit sits at position units; fifteen digits are
// kept from the first non-zero one, the rest dropped.
inline zqreal RegToReal(const Reg32 &r, int units) {
  const RegBits v = RegLoad(r);
  if (v == 0) return ZQ_0;
  const uint64_t high = uint64_t(v >> 64);
  const int top = (high != 0 ? 127 - __builtin_clzll(high) : 63 - __builtin_clzll(uint64_t(v))) / 4;
  zqreal z{0, ZQTypeNormalised, ZQKindPos, top - units, RegTake16(r, top) >> 4};
  return z;
}

// The value of a units-top register times 10^scale, normalised.
inline zqreal FromUnitsTop(uint64_t reg, int scale) {
  zqreal z{0, 0, ZQKindPos, scale - 1, reg};
  fNorm(ERNone, &z);
  return z;
}

// A positive normalised value times 10^scale as a units-top register. The caller keeps the scaled
// value below 10; digits below the register are dropped.
inline uint64_t ToUnitsTop(const zqreal &v, int scale) {
  if (zqIsZero(&v)) return 0;
  int shift = v.exp + scale + 1;
  if (shift > 0) return shift < 16 ? v.mant << (4 * shift) : 0;
  if (shift <= -16) return 0;
  return v.mant >> (4 * -shift);
}

// Writes a computed value, keeping the output's reference count.
inline void PutComputed(zqreal *r, const zqreal &v) {
  uint16_t count = r->refCount;
  *r = v;
  r->refCount = count;
}

// Rounds a finite value to twelve digits, half up on the first guard digit.
inline void RoundHalfUp12(zqreal *x) {
  if (((x->mant >> 8) & 0xF) >= 5) {
    x->mant = dcbAddAdjust(x->mant, 0x1000);
    if (x->mant >> 60) {
      x->mant = kUnitLead;
      ++x->exp;
    }
  }
  x->mant &= ~0xFFFULL;
}

// A copy of a finite value with the sign reversed (zero stays plus).
inline zqreal Negated(const zqreal &v) {
  zqreal r = v;
  if (!zqIsZero(&v)) r.kind = zqIsNeg(&v) ? ZQKindPos : ZQKindNeg;
  return r;
}

inline zqreal Magnitude(const zqreal &v) {
  zqreal r = v;
  r.kind = ZQKindPos;
  return r;
}

inline bool IsOne(const zqreal &v) { return v.exp == 0 && v.mant == kUnitLead; }

// ---- Thirty-digit products (power.cpp) -----------------------------------------------------------

// A positive value carried as hi + lo, lo near the fifteenth digit of hi: long products of
// factors keep thirty digits, so the rounding of each step does not add up.
struct TWide {
  zqreal hi, lo;
};
// a b for positive values.
TWide WideProduct(const TWide &a, const TWide &b);
// The value rounded to fifteen digits.
zqreal WideValue(const TWide &w);

}  // namespace trans
