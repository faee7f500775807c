// Multiplication, division and square root. All three truncate to the working digits and
// report dropped digits with code 1.
#include <bit>

#include "decimal/arith_internal.h"
#include "decimal/normalise_inline.h"
#include "decimal/bcd_binary.h"
#include "decimal/transcendental.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace zqarith;

namespace {

constexpr zqreal kMulZero{0, 0, ZQKindPos, 0, 0};

// Exponent sums and differences stay far inside 32 bits because normalisation bounds every
// working exponent; the clamp only keeps hand-made records from overflowing.
int32_t ClampExp(int64_t e) {
  constexpr int64_t kLimit = 1000000000;
  return int32_t(e > kLimit ? kLimit : e < -kLimit ? -kLimit : e);
}

// Sign of a product or quotient: true when negative.
bool NegativeResult(const zqreal *a, const zqreal *b) { return (a->kind < 0) != (b->kind < 0); }

// Moves a non-zero mantissa's first digit to the leading nibble (constants may be stored
// unnormalised), adjusting the exponent.
void LeftAlign(zqreal *x) {
  while ((x->mant & kLeadNibble) == 0) {
    x->mant <<= 4;
    --x->exp;
  }
}

// The fifteen digits below the carry nibble as two binary limbs: digits 14..7 and digits 6..0.
struct Limbs {
  uint64_t high, low;
};
Limbs SplitDigits(uint64_t mant) {
  uint64_t w = bcdbin::BcdLanesToBinary(((mant & kDigitsMask) >> 28) << 32 | (mant & 0xFFFFFFFULL));
  return {w >> 32, w & 0xFFFFFFFFULL};
}

// The BCD digits of floor(A * B / 10^14) for A, B below 10^15, with whether the dropped part is
// non-zero: the quotient the shift-and-add loop leaves and the digits it shifts out. With
// A = a1 10^7 + a0 and B = b1 10^7 + b0 the product is a1 b1 10^14 + (a1 b0 + a0 b1) 10^7 + a0 b0,
// every term in 64 bits.
// The tail, below 2 * 10^14, needs no division: its quotient by 10^14 is a comparison.
[[gnu::always_inline]] inline uint64_t ProductValueOver1e14(uint64_t aMant, uint64_t bMant, bool *inexact) {
  Limbs a = SplitDigits(aMant), b = SplitDigits(bMant);
  uint64_t middle = a.high * b.low + a.low * b.high;
  uint64_t tail = (middle % bcdbin::kTen7) * bcdbin::kTen7 + a.low * b.low;
  const bool carry = tail >= bcdbin::kTen14;
  *inexact = (tail != 0) & (tail != bcdbin::kTen14);
  return a.high * b.high + middle / bcdbin::kTen7 + carry;
}
uint64_t ProductOver1e14(uint64_t aMant, uint64_t bMant, bool *inexact) {
  return bcdbin::BinaryToBcd(ProductValueOver1e14(aMant, bMant, inexact));
}

// Whether a mantissa has fifteen digits: a non-zero leading digit and no carry digit.
bool FifteenDigits(uint64_t mant) { return mant >= kOneAtLead && mant <= kFifteenNines; }

// The exponent sums whose product, with the one of a sixteenth digit and the one of a rounding
// that carries to a thirteenth, stays within the user range: nothing to clamp.
constexpr int64_t kUserProductExpLow = -499, kUserProductExpHigh = 497;
static_assert(kUserProductExpLow == -zqnorm::kUserMaxExp && kUserProductExpHigh + 2 == zqnorm::kUserMaxExp,
              "the span ends where the exponent, or it plus both carries, leaves the user range");
static_assert(kUserProductExpHigh + 2 <= kWorkMaxExp, "a part of the working range");
constexpr uint64_t kUserProductExpSpan = uint64_t(kUserProductExpHigh - kUserProductExpLow);

// The divisors of a product of two fifteen-digit mantissas that leave its twelve leading digits:
// 10^17 for a product of fifteen digits over 10^14, 10^18 for one of sixteen. The quotient is
// estimated from the product's bits above kProductShift times ceil(2^(64 + kProductShift) / D):
// below 2^100, those bits plus one times that multiplier over 2^64 exceed P / D by less than one,
// so the estimate is the quotient or one more. The rest's digits below the three guard digits are
// tested for zero by the product with the inverse of their divisor's odd part 5^k modulo 2^64,
// rotated by k: the divisible rests, and only they, come out at most (2^64 - 1) / 10^k.
constexpr int kProductShift = 36;
constexpr uint64_t kSixteenDigitsHigh =
    uint64_t((bcdbin::u128(bcdbin::Pow10(15)) * bcdbin::Pow10(14)) >> kProductShift);
struct TDigitsDivisor {
  uint64_t divisor, multiplier;
  uint64_t belowInverse, belowLimit;
  int belowDigits;
};
constexpr uint64_t InverseModulo64(uint64_t odd) {
  uint64_t x = odd;  // correct to 3 bits; each Newton step doubles them
  for (int i = 0; i < 5; ++i) x *= 2 - odd * x;
  return x;
}
constexpr TDigitsDivisor DigitsDivisor(int j) {
  const uint64_t d = bcdbin::Pow10(j);
  uint64_t five = 1;
  for (int k = 0; k < j - 3; ++k) five *= 5;
  return {d, uint64_t(((bcdbin::u128(1) << (64 + kProductShift)) + d - 1) / d), InverseModulo64(five),
          ~uint64_t(0) / bcdbin::Pow10(j - 3), j - 3};
}
constexpr TDigitsDivisor kDigitsDivisor[2] = {DigitsDivisor(17), DigitsDivisor(18)};
static_assert(InverseModulo64(5 * 5 * 5) * 125 == 1, "the inverse modulo 2^64");
static_assert(kDigitsDivisor[0].multiplier >> 44 == 0 && kDigitsDivisor[1].multiplier >> 44 == 0,
              "the multipliers fit in 64 bits");

// The product of every other pair of operands rounded to twelve digits: special values, mantissas
// that are not of fifteen digits and products outside the user range. Out of line, so that the
// common case carries none of its work.
[[gnu::noinline]] Errors MulGeneral_L(const zqreal *a, const zqreal *b, zqreal *r) {
  return fNorm_L(fimul(a, b, r), r);
}

// The shift-and-add loop in binary for a multiplicand with a carry digit: each step keeps the sum
// modulo 10^16 as the BCD word does.
uint64_t ProductSerial(uint64_t aMant, uint64_t bMant, bool *inexact) {
  uint64_t b = bcdbin::BcdToBinary(bMant), acc = 0;
  *inexact = false;
  for (int digit = 0; digit < 15; ++digit) {
    if (acc % 10) *inexact = true;
    acc = (acc / 10 + ((aMant >> (4 * digit)) & 0xF) * b) % bcdbin::kTen16;
  }
  return bcdbin::BinaryToBcd(acc);
}

// floor(sqrt(n)) for n = m * 10^14 * 10^odd, m below 10^16, with whether the root is inexact: a
// double estimate corrected to the exact integer root through the residual n - s^2. The estimate
// lies within two of the root, so the residual stays far below 2^63 in magnitude and is exact in
// the low 64 bits of n and s^2, and each step of the correction moves it by 2s +- 1.
struct TRoot {
  uint64_t root;
  bool inexact;
};
// The hardware root of a non-negative double: the instruction itself, without the library's
// error handling of negative arguments, which cannot occur here.
inline double NonNegativeRoot(double v) {
#if defined(__SSE2__)
  return _mm_cvtsd_f64(_mm_sqrt_sd(_mm_setzero_pd(), _mm_set_sd(v)));
#else
  return __builtin_sqrt(v);
#endif
}
TRoot IntegerRoot(uint64_t m, unsigned odd) {
  static constexpr double kScale[2] = {1e14, 1e15};
  static constexpr uint64_t kTen[2] = {bcdbin::kTen14, bcdbin::kTen15};
  // The estimate is below 2^53, so the signed conversion, one instruction, takes it.
  uint64_t s = uint64_t(int64_t(NonNegativeRoot(double(int64_t(m)) * kScale[odd])));
  const uint64_t nLow = m * kTen[odd];
  int64_t rem = int64_t(nLow - s * s);
  while (rem < 0) {
    --s;
    rem += int64_t(2 * s + 1);
  }
  while (rem > int64_t(2 * s)) {
    rem -= int64_t(2 * s + 1);
    ++s;
  }
  return {s, rem != 0};
}

// The root of every operand but a positive fifteen-digit one within the span below: the special
// values, the refusal of negatives, and results that need the normalisation. Kept out of line so
// that the common case carries none of its work.
[[gnu::noinline]] Errors SqrtGeneral(const zqreal *x, zqreal *r) {
  if (zqIsNaN(x) || x->kind == ZQKindPInf || (zqIsFinite(x) && zqIsZero(x))) {
    *r = *x;
    return ERNone;
  }
  if (x->kind < 0) {
    *r = ZQ_NaN;
    return ERSqrNeg;
  }
  const int32_t e = x->exp;
  const TRoot root = IntegerRoot(bcdbin::BcdToBinary(x->mant), unsigned(e) & 1);
  SetValue(r, ZQKindPos, e >> 1, bcdbin::BinaryToBcd(root.root));
  return zqnorm::Working(root.inexact ? ERInexact : ERNone, r);
}

// The exponents whose half, e >> 1, is a working exponent: from -2 * 49999 to 2 * 49999 + 1.
constexpr int32_t kRootExpLow = -2 * kWorkMaxExp, kRootExpHigh = 2 * kWorkMaxExp + 1;
static_assert((kRootExpLow >> 1) == -kWorkMaxExp && ((kRootExpLow - 1) >> 1) < -kWorkMaxExp &&
                  (kRootExpHigh >> 1) == kWorkMaxExp && ((kRootExpHigh + 1) >> 1) > kWorkMaxExp,
              "the span ends where the half leaves the working range");
constexpr uint32_t kRootExpSpan = uint32_t(kRootExpHigh - kRootExpLow) + 1;

// The exponents whose half stays within the user range, a carry of the rounding included: from
// -2 * 499 to 2 * 498 + 1.
constexpr int32_t kUserRootExpLow = -998, kUserRootExpHigh = 997;
static_assert((kUserRootExpLow >> 1) == -499 && (kUserRootExpHigh >> 1) + 1 == 499,
              "the span ends where the half, or the half plus a carry, leaves the user range");
constexpr uint64_t kTwelveDigitCarry = 1000000000000ULL;
constexpr uint32_t kUserRootExpSpan = uint32_t(kUserRootExpHigh - kUserRootExpLow) + 1;
static_assert(kUserRootExpLow >= kRootExpLow && kUserRootExpHigh <= kRootExpHigh, "a part of the working span");

}  // namespace

Errors fmul_noNorm(const zqreal *a, const zqreal *b, zqreal *r) {
  if (zqIsZero(a) || zqIsZero(b)) {
    *r = kMulZero;
    return ERNone;
  }
  int8_t kind = SignKind(NegativeResult(a, b));
  int32_t exp = ClampExp(int64_t(a->exp) + b->exp);
  // The multiplier's carry nibble takes no part; a multiplicand with a carry digit wraps.
  bool inexact;
  uint64_t acc = (b->mant & kCarryNibble) == 0 ? ProductOver1e14(a->mant, b->mant, &inexact)
                                               : ProductSerial(a->mant, b->mant, &inexact);
  SetValue(r, kind, exp, acc);
  NormaliseType(r);
  return inexact ? ERInexact : ERNone;
}

Errors fmul(const zqreal *a, const zqreal *b, zqreal *r) {
  if (FifteenDigits(a->mant) && FifteenDigits(b->mant)) {
    // The product of two fifteen-digit mantissas over 10^14 has fifteen or sixteen digits; the
    // sixteenth, the normalisation's carry, is dropped here in binary, so that within the working
    // exponents the result is written normalised at once.
    int64_t exp = int64_t(a->exp) + b->exp;
    bool inexact;
    uint64_t p = ProductValueOver1e14(a->mant, b->mant, &inexact);
    if (p >= bcdbin::kTen15) {
      inexact |= p % 10 != 0;
      p /= 10;
      ++exp;
    }
    if (p < bcdbin::kTen15 && exp >= -kWorkMaxExp && exp <= kWorkMaxExp) {
      SetValue(r, SignKind(NegativeResult(a, b)), int32_t(exp), bcdbin::BinaryToBcd(p));
      NormaliseType(r);
      return inexact ? ERInexact : ERNone;
    }
  }
  return zqnorm::Working(fmul_noNorm(a, b, r), r);
}

Errors fimul(const zqreal *a, const zqreal *b, zqreal *r) {
  if (zqIsNaN(a) || zqIsNaN(b)) {
    *r = ZQ_NaN;
    return ERNone;
  }
  bool aInf = zqIsInf(a), bInf = zqIsInf(b);
  if (!aInf && !bInf) return fmul(a, b, r);
  if ((!aInf && zqIsZero(a)) || (!bInf && zqIsZero(b))) {
    *r = ZQ_NaN;
    return ERInfMulZero;
  }
  *r = InfinityOf(NegativeResult(a, b));
  return ERNone;
}

Errors fdiv(const zqreal *a, const zqreal *b, zqreal *r) {
  if (zqIsZero(b)) {
    if (zqIsZero(a)) {
      *r = ZQ_NaN;
      return ERZDivZ;
    }
    *r = InfinityOf(a->kind <= 0);
    return ERDivZ;
  }
  if (zqIsZero(a)) {
    *r = ZQ_0;
    return ERNone;
  }
  zqreal A = *a, B = *b;
  LeftAlign(&A);
  LeftAlign(&B);
  int8_t kind = SignKind(NegativeResult(&A, &B));
  int64_t exp = int64_t(A.exp) - B.exp;
  uint64_t rem = A.mant;
  if (rem < B.mant) {
    rem <<= 4;
    --exp;
  }
  // A divisor of fifteen digits and a dividend from one to ten times it, as two normalised
  // mantissas give: the fifteen steps of the division loop are one quotient
  // floor(rem * 10^14 / div) of fifteen digits, already normalised, inexact exactly when that
  // division leaves a remainder.
  const uint64_t n = bcdbin::BcdToBinary(rem), d = bcdbin::BcdToBinary(B.mant);
  if (d < bcdbin::kTen15 && n >= d && n < 10 * d && exp >= -kWorkMaxExp && exp <= kWorkMaxExp) {
    uint64_t left;
    const uint64_t q = bcdbin::DivideNarrow(bcdbin::u128(n) * bcdbin::kTen14, d, &left);
    SetValue(r, kind, int32_t(exp), bcdbin::BinaryToBcd(q));
    NormaliseType(r);
    return left != 0 ? ERInexact : ERNone;
  }
  uint64_t q = divLoop(&rem, B.mant);
  SetValue(r, kind, ClampExp(exp), q);
  return zqnorm::Working(rem != 0 ? ERInexact : ERNone, r);
}

Errors fidiv(const zqreal *a, const zqreal *b, zqreal *r) {
  if (zqIsNaN(a) || zqIsNaN(b)) {
    *r = ZQ_NaN;
    return ERNone;
  }
  bool aInf = zqIsInf(a), bInf = zqIsInf(b);
  if (aInf && bInf) {
    *r = ZQ_NaN;
    return ERInfDivInf;
  }
  if (aInf) {
    *r = InfinityOf(NegativeResult(a, b));
    return ERNone;
  }
  if (bInf) {
    *r = ZQ_0;
    return ERNone;
  }
  return fdiv(a, b, r);
}

Errors fisqrt(const zqreal *x, zqreal *r) {
  // With m the mantissa as an integer, the root's digits are those of floor(sqrt(m * 10^14)) for
  // an even exponent and floor(sqrt(m * 10^15)) for an odd one. The root of a positive
  // fifteen-digit mantissa has fifteen digits and no carry, and the half of an exponent within the
  // span is a working exponent: the result is written normalised at once.
  const int32_t e = x->exp;
  const uint64_t m = bcdbin::BcdToBinary(x->mant);
  if (x->kind != ZQKindPos || m - bcdbin::kTen14 >= bcdbin::kTen15 - bcdbin::kTen14 ||
      uint32_t(e) - uint32_t(kRootExpLow) >= kRootExpSpan)
    return SqrtGeneral(x, r);
  const TRoot root = IntegerRoot(m, unsigned(e) & 1);
  SetValue(r, ZQKindPos, e >> 1, bcdbin::BinaryToBcd(root.root));
  NormaliseType(r);
  return root.inexact ? ERInexact : ERNone;
}

Errors fisqrt_L(const zqreal *x, zqreal *r) {
  // The root of a positive fifteen-digit mantissa has fifteen digits; rounded in binary to twelve
  // as fNorm_L rounds its BCD digits: up past half of the twelfth digit's unit, and at exactly
  // half when the root was inexact or the twelfth digit is odd. Within the span the half exponent
  // and a carry of the rounding stay within the user range, which leaves nothing to clamp.
  const int32_t e = x->exp;
  const uint64_t m = bcdbin::BcdToBinary(x->mant);
  if (x->kind != ZQKindPos || m - bcdbin::kTen14 >= bcdbin::kTen15 - bcdbin::kTen14 ||
      uint32_t(e) - uint32_t(kUserRootExpLow) >= kUserRootExpSpan)
    return fNorm_L(fisqrt(x, r), r);
  const TRoot root = IntegerRoot(m, unsigned(e) & 1);
  uint64_t twelve = root.root / 1000;
  const uint64_t guard = root.root - twelve * 1000;
  const bool up = guard > 500 || (guard == 500 && (root.inexact || (twelve & 1) != 0));
  twelve += up;
  int32_t exp = e >> 1;
  if (twelve == kTwelveDigitCarry) {
    twelve /= 10;
    ++exp;
  }
  SetValue(r, ZQKindPos, exp, bcdbin::TwelveDigitsToBcd(twelve) << 12);
  NormaliseType(r);
  return root.inexact || up ? ERInexact : ERNone;
}

Errors fimul_L(const zqreal *a, const zqreal *b, zqreal *r) {
  // fmul keeps the fifteen leading digits of the product P = A * B of two fifteen-digit
  // mantissas, the sixteenth dropped when there is one, its code telling whether any digit below
  // them was non-zero; fNorm_L then rounds the fifteen to twelve half to even, that code counting
  // as a dropped digit below the three guard digits. Together: the twelve digits are
  // T = floor(P / D) for D = 10^17, or 10^18 with a sixteenth digit, rounded half to even on the
  // exact rest P - T * D, and the code tells whether the rest below the guard digits or the
  // rounding left anything. Computed in binary with one conversion to BCD at the end, without a
  // branch on the length, which either length makes as likely as the other.
  const int64_t exp = int64_t(a->exp) + b->exp;
  // Numbers of either sign: a kind of 1 or -1 plus one is 2 or 0 (dates take the general path).
  const bool numbers = ((uint8_t(a->kind + 1) | uint8_t(b->kind + 1)) & ~2) == 0;
  if (!numbers || !FifteenDigits(a->mant) || !FifteenDigits(b->mant) ||
      uint64_t(exp - kUserProductExpLow) > kUserProductExpSpan)
    return MulGeneral_L(a, b, r);
  const bcdbin::TBinaryPair v = bcdbin::BcdPairToBinary(a->mant, b->mant);
  const bcdbin::u128 product = bcdbin::u128(v.first) * v.second;
  const uint64_t high = uint64_t(product >> kProductShift), low = uint64_t(product);
  const bool sixteen = high >= kSixteenDigitsHigh;
  const TDigitsDivisor &d = kDigitsDivisor[sixteen];
  // All ones with a sixteenth digit: the selections as masks, which the compiler keeps as they are
  // rather than branching on a length that goes either way.
  const uint64_t longer = 0 - uint64_t(sixteen);
  const uint64_t multiplier =
      kDigitsDivisor[0].multiplier ^ ((kDigitsDivisor[0].multiplier ^ kDigitsDivisor[1].multiplier) & longer);
  const uint64_t divisor =
      kDigitsDivisor[0].divisor ^ ((kDigitsDivisor[0].divisor ^ kDigitsDivisor[1].divisor) & longer);
  // The estimate is T or T + 1: the rest, exact in 64 bits, tells which.
  uint64_t twelve = uint64_t((bcdbin::u128(high + 1) * multiplier) >> 64);
  uint64_t rest = low - twelve * divisor;
  // All ones when the rest came out negative, the estimate one too many: as a mask, since either
  // is common.
  const uint64_t over = uint64_t(int64_t(rest) >> 63);
  twelve += over;
  rest += divisor & over;
  // Only a product just below 10^29 taken for one of sixteen digits leaves fewer than twelve.
  if (twelve < kTwelveDigitCarry / 10) return MulGeneral_L(a, b, r);
  const bool up = rest + (twelve & 1) > divisor / 2;
  const bool working = std::rotr(rest * d.belowInverse, d.belowDigits) > d.belowLimit;
  twelve += up;
  int32_t rexp = int32_t(exp) + sixteen;
  if (twelve == kTwelveDigitCarry) {
    twelve /= 10;
    ++rexp;
  }
  SetValue(r, SignKind(NegativeResult(a, b)), rexp, bcdbin::TwelveDigitsToBcd(twelve) << 12);
  NormaliseType(r);
  return working | up ? ERInexact : ERNone;
}
