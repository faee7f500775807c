// The digit-serial BCD kernels that the binary-integer kernels replaced, kept as the reference the
// differential test compares them with: shift-and-add multiplication, restoring division with one
// BCD subtraction per unit of each quotient digit, the digit-by-digit square root, and the
// digit loops that moved digits between mantissa words and the transcendental kernels' registers.
#pragma once

#include <cstdint>

#include "decimal/trans_internal.h"
#include "decimal/zqreal.h"

namespace bcdref {

// The __extension__ keyword keeps pedantic builds from warning about the non-standard 128-bit
// type.
__extension__ typedef unsigned __int128 u128;

// Selects the first digit of a 15-digit mantissa. The nibble above it is room for a carry.
constexpr uint64_t kLeadNibble = 0x0F00000000000000ULL;

inline uint64_t BcdToBinary(uint64_t bcd) {
  uint64_t r = 0;
  for (int shift = 60; shift >= 0; shift -= 4) r = r * 10 + ((bcd >> shift) & 0xF);
  return r;
}

// More than 16 digits cannot fit, so the result is then all ones, which is not valid BCD.
inline uint64_t BinToBcd(uint64_t v) {
  if (v > 9999999999999999ULL) return ~0ULL;
  uint64_t r = 0;
  for (int shift = 0; v != 0; shift += 4, v /= 10) r |= (v % 10) << shift;
  return r;
}

inline uint32_t BinToBcd32(uint32_t v) {
  if (v > 99999999u) return 0xFFFFFFFFu;
  uint32_t r = 0;
  for (int shift = 0; v != 0; shift += 4, v /= 10) r |= (v % 10) << shift;
  return r;
}

inline uint32_t BcdToBin32(uint32_t bcd) {
  uint32_t r = 0;
  for (int shift = 28; shift >= 0; shift -= 4) r = r * 10 + ((bcd >> shift) & 0xF);
  return r;
}

// Fits in 128 bits up to n = 38; a zero or negative n gives 1.
inline u128 Pow10(int n) {
  u128 r = 1;
  while (n-- > 0) r *= 10;
  return r;
}

// Adds a, 2a, 4a and 8a as the bits of m ask, doubling a in BCD each round: for m = 5 it adds a
// and 4a.
inline uint64_t DcbMul(uint64_t a, unsigned m) {
  uint64_t r = 0;
  for (unsigned bit = 1; bit <= 8; bit <<= 1) {
    if (m & bit) r = dcbAddAdjust(r, a);
    a = dcbAddAdjust(a, a);
  }
  return r;
}

// Needs a nonzero d, or the inner loop never ends, and a starting remainder below 10 * d, or a
// digit would pass 9 and spill into its neighbour. The remainder comes back shifted, so only its
// being zero or not is meaningful.
inline uint64_t DivLoop(uint64_t *remainder, uint64_t d) {
  uint64_t q = 0;
  uint64_t rem = *remainder;
  for (int step = 0; step < 15; ++step) {
    q <<= 4;
    while (rem >= d) {
      // The subtrahend comes first: this is rem - d.
      rem = dcbSubAdjust(d, rem);
      ++q;
    }
    rem <<= 4;
  }
  *remainder = rem;
  return q;
}

// Exponents are combined in 64 bits and cut to a billion either way, so narrowing cannot wrap and
// the sign of an out-of-range exponent survives for fNorm.
inline int32_t ClampExp(int64_t e) {
  constexpr int64_t kLimit = 1000000000;
  return int32_t(e > kLimit ? kLimit : e < -kLimit ? -kLimit : e);
}

// Leaves the reference count and type byte as they were.
inline void Put(zqreal *r, int8_t kind, int32_t exp, uint64_t mant) {
  r->kind = kind;
  r->exp = exp;
  r->mant = mant;
}

inline int8_t ProductKind(const zqreal *a, const zqreal *b) {
  return (a->kind < 0) != (b->kind < 0) ? ZQKindNeg : ZQKindPos;
}

// Expects finite operands. Digits of a are taken from the lowest up, with the sum moved right one
// digit before each addition; the last sum is not moved, so 5 times 5 ends as 25 in the top two
// nibbles.
inline Errors MulNoNorm(const zqreal *a, const zqreal *b, zqreal *r) {
  if (zqIsZero(a) || zqIsZero(b)) {
    *r = zqreal{0, 0, ZQKindPos, 0, 0};
    return ERNone;
  }
  int8_t kind = ProductKind(a, b);
  int32_t exp = ClampExp(int64_t(a->exp) + b->exp);
  uint64_t aMant = a->mant;
  uint64_t multiple[4];
  multiple[0] = b->mant;
  // Holds b times 1, 2, 4 and 8, so any digit is a sum of entries.
  for (int i = 1; i < 4; ++i) multiple[i] = dcbAddAdjust(multiple[i - 1], multiple[i - 1]);
  Errors e = ERNone;
  uint64_t acc = 0;
  for (int digit = 0; digit < 15; ++digit) {
    // Must look at the digit before the shift drops it.
    if (acc & 0xF) e = ERInexact;
    acc >>= 4;
    unsigned d = unsigned(aMant >> (4 * digit)) & 0xF;
    for (int bit = 0; bit < 4; ++bit)
      if (d & (1u << bit)) acc = dcbAddAdjust(acc, multiple[bit]);
  }
  Put(r, kind, exp, acc);
  r->type = uint8_t((r->type & ZQTypeKindMask) | ZQTypeNormalised);
  return e;
}

inline Errors Mul(const zqreal *a, const zqreal *b, zqreal *r) { return fNorm(MulNoNorm(a, b, r), r); }

// The mantissa must not be zero, or the loop would not end; Div returns early for zeros.
inline void LeftAlign(zqreal *x) {
  while ((x->mant & kLeadNibble) == 0) {
    x->mant <<= 4;
    --x->exp;
  }
}

inline Errors Div(const zqreal *a, const zqreal *b, zqreal *r) {
  if (zqIsZero(b)) {
    if (zqIsZero(a)) {
      *r = ZQ_NaN;
      return ERZDivZ;
    }
    *r = a->kind <= 0 ? ZQ_NInf : ZQ_PInf;
    return ERDivZ;
  }
  if (zqIsZero(a)) {
    *r = ZQ_0;
    return ERNone;
  }
  zqreal A = *a, B = *b;
  LeftAlign(&A);
  LeftAlign(&B);
  int8_t kind = ProductKind(&A, &B);
  int64_t exp = int64_t(A.exp) - B.exp;
  uint64_t rem = A.mant;
  // Makes the first quotient digit nonzero: for 1/8 the dividend becomes 10 and the exponent -1,
  // giving digits 1, 2, 5, or 1.25E-1.
  if (rem < B.mant) {
    rem <<= 4;
    --exp;
  }
  uint64_t q = DivLoop(&rem, B.mant);
  Put(r, kind, ClampExp(exp), q);
  return fNorm(rem != 0 ? ERInexact : ERNone, r);
}

inline Errors Sqrt(const zqreal *x, zqreal *r) {
  if (zqIsNaN(x) || x->kind == ZQKindPInf || (zqIsFinite(x) && zqIsZero(x))) {
    *r = *x;
    return ERNone;
  }
  if (x->kind < 0) {
    *r = ZQ_NaN;
    return ERSqrNeg;
  }
  int32_t e = x->exp;
  bool odd = (e & 1) != 0;
  // Scaling by 5 turns the odd numbers subtracted per digit step into 5, 15, 25 and so on. For 4,
  // the first digit starts from 20 units, and taking 5 and 15 leaves 0, so the digit is 2. An odd
  // exponent puts an extra ten here, matching the floored e >> 1 below.
  u128 rem = 5 * u128(BcdToBinary(x->mant)) * Pow10(odd ? 15 : 14);
  uint64_t root = 0;
  for (int pos = 14; pos >= 0; --pos) {
    u128 unit = Pow10(2 * pos);
    u128 sub = (20 * u128(root) + 1) * 5 * unit;
    unsigned digit = 0;
    while (rem >= sub) {
      rem -= sub;
      sub += 10 * unit;
      ++digit;
    }
    root = root * 10 + digit;
  }
  Put(r, ZQKindPos, e >> 1, BinToBcd(root));
  return fNorm(rem != 0 ? ERInexact : ERNone, r);
}

// The digit-by-digit moves between mantissa words and 32-digit registers.
inline void RegPlaceMantissa(trans::Reg32 &r, uint64_t mant, int lead) {
  // Nibble 14, the leading digit, lands at position lead. Digits outside the register are dropped,
  // and the rest are ORed in, so their places must be zero beforehand.
  for (int q = 15; q >= 0; --q) {
    int pos = lead - (14 - q);
    if (pos < 0 || pos > 31) continue;
    r.w[pos / 8] |= uint32_t((mant >> (4 * q)) & 0xF) << (4 * (pos % 8));
  }
}

inline uint64_t RegTake16(const trans::Reg32 &r, int top) {
  uint64_t m = 0;
  for (int i = 0; i < 16; ++i) {
    int pos = top - i;
    m = (m << 4) | (pos >= 0 ? trans::RegDigit(r, pos) : 0);
  }
  return m;
}

inline zqreal RegToReal(const trans::Reg32 &r, int units) {
  // Finds the highest nonzero digit; its distance from the units position becomes the exponent.
  // Sixteen digits are taken from there and the last is cut off, leaving 15, truncated.
  int top = 31;
  while (top >= 0 && trans::RegDigit(r, top) == 0) --top;
  if (top < 0) return ZQ_0;
  zqreal z{0, ZQTypeNormalised, ZQKindPos, top - units, bcdref::RegTake16(r, top) >> 4};
  return z;
}

// The tangent kernel's pseudo-rotation on BCD words: from x = 1 (units-top) and y = *y (BCD),
// q[k] steps at each decade k from 7 down to k0, y dropping a digit between decades; then x - 1.
inline void RotateTangent(const int (&q)[8], int k0, uint64_t *x, uint64_t *y) {
  uint64_t xr = trans::kUnitTop, yr = *y;
  for (int k = 7; k >= k0; --k) {
    for (int i = 0; i < q[k]; ++i) {
      // Uses the old y, so it must precede the update of yr. As y is kept scaled by 10^k, the
      // shift is 2k digits: k for the scale and k for the step.
      uint64_t xn = dcbSubAdjust(yr >> (8 * k), xr);
      yr = dcbAddAdjust(yr, xr);
      xr = xn;
    }
    if (k > k0) yr >>= 4;
  }
  *x = dcbSubAdjust(1, xr);
  *y = yr;
}

}  // namespace bcdref
