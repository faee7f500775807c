// Multiplication, division and square root. All three truncate to the working digits and
// report dropped digits with code 1.
#include <array>
#include <cstddef>

#include "decimal/arith_internal.h"

using namespace zqarith;

namespace {

__extension__ typedef unsigned __int128 u128;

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

uint64_t BcdToBinary(uint64_t bcd) {
  uint64_t r = 0;
  for (int shift = 60; shift >= 0; shift -= 4) r = r * 10 + ((bcd >> shift) & 0xF);
  return r;
}

constexpr std::array<u128, 31> kPow10 = [] {
  std::array<u128, 31> t{};
  t[0] = 1;
  for (std::size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 10;
  return t;
}();

}  // namespace

Errors fmul_noNorm(const zqreal *a, const zqreal *b, zqreal *r) {
  if (zqIsZero(a) || zqIsZero(b)) {
    *r = kMulZero;
    return ERNone;
  }
  int8_t kind = SignKind(NegativeResult(a, b));
  int32_t exp = ClampExp(int64_t(a->exp) + b->exp);
  uint64_t aMant = a->mant;
  uint64_t multiple[4];  // b, 2b, 4b, 8b
  multiple[0] = b->mant;
  for (int i = 1; i < 4; ++i) multiple[i] = dcbAddAdjust(multiple[i - 1], multiple[i - 1]);

  Errors e = ERNone;
  uint64_t acc = 0;
  for (int digit = 0; digit < 15; ++digit) {
    if (acc & 0xF) e = ERInexact;
    acc >>= 4;
    unsigned d = unsigned(aMant >> (4 * digit)) & 0xF;
    for (int bit = 0; bit < 4; ++bit)
      if (d & (1u << bit)) acc = dcbAddAdjust(acc, multiple[bit]);
  }
  SetValue(r, kind, exp, acc);
  NormaliseType(r);
  return e;
}

Errors fmul(const zqreal *a, const zqreal *b, zqreal *r) { return fNorm(fmul_noNorm(a, b, r), r); }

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
  uint64_t q = divLoop(&rem, B.mant);
  SetValue(r, kind, ClampExp(exp), q);
  return fNorm(rem != 0 ? ERInexact : ERNone, r);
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
  if (zqIsNaN(x) || x->kind == ZQKindPInf || (zqIsFinite(x) && zqIsZero(x))) {
    *r = *x;
    return ERNone;
  }
  if (x->kind < 0) {
    *r = ZQ_NaN;
    return ERSqrNeg;
  }
  // With m the mantissa as a fifteen-digit integer, the root's digits are those of
  // sqrt(m * 10^14) for an even exponent and sqrt(m * 10^15) for an odd one. They come from the
  // 5N method: from five times the radicand subtract 5, 15, 25, ... (odd multiples of five) at
  // each digit position; the count of subtractions that fit is the digit.
  int32_t e = x->exp;
  bool odd = (e & 1) != 0;
  u128 rem = 5 * u128(BcdToBinary(x->mant)) * kPow10[odd ? 15 : 14];
  uint64_t root = 0;
  for (int pos = 14; pos >= 0; --pos) {
    u128 unit = kPow10[2 * pos];
    u128 sub = (20 * u128(root) + 1) * 5 * unit;
    unsigned digit = 0;
    while (rem >= sub) {
      rem -= sub;
      sub += 10 * unit;
      ++digit;
    }
    root = root * 10 + digit;
  }
  SetValue(r, ZQKindPos, e >> 1, bintobcd(root));
  return fNorm(rem != 0 ? ERInexact : ERNone, r);
}
