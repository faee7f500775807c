// Multiplication, division and square root. All three truncate to the working digits and
// report dropped digits with code 1.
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
uint64_t ProductValueOver1e14(uint64_t aMant, uint64_t bMant, bool *inexact) {
  Limbs a = SplitDigits(aMant), b = SplitDigits(bMant);
  uint64_t middle = a.high * b.low + a.low * b.high;
  uint64_t tail = (middle % bcdbin::kTen7) * bcdbin::kTen7 + a.low * b.low;
  *inexact = tail % bcdbin::kTen14 != 0;
  return a.high * b.high + middle / bcdbin::kTen7 + tail / bcdbin::kTen14;
}
uint64_t ProductOver1e14(uint64_t aMant, uint64_t bMant, bool *inexact) {
  return bcdbin::BinaryToBcd(ProductValueOver1e14(aMant, bMant, inexact));
}

// Whether a mantissa has fifteen digits: a non-zero leading digit and no carry digit.
bool FifteenDigits(uint64_t mant) { return mant >= kOneAtLead && mant <= kFifteenNines; }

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
