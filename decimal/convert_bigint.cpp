// Big integers of the computer-algebra engine as decimal reals.
//
// The value is accumulated from 28-bit groups of the magnitude, least significant first, whatever
// the digit size of the big-integer library, so the rounding of every step is the same on every
// build.
#include "decimal/convert.h"
#include "decimal/packed.h"

namespace {

constexpr int GroupBits = 28;
constexpr uint32_t GroupMask = (uint32_t(1) << GroupBits) - 1;

// Group g (28 bits from bit 28g) of the magnitude of n.
uint32_t group(const TomMathNumber *n, long g) {
  const long bit = g * GroupBits;
  const long digit = bit / MP_DIGIT_BIT;
  const int offset = int(bit % MP_DIGIT_BIT);
  uint64_t v = uint64_t(n->dp[digit]) >> offset;
  if (offset + GroupBits > MP_DIGIT_BIT && digit + 1 < n->used)
    v |= uint64_t(n->dp[digit + 1]) << (MP_DIGIT_BIT - offset);
  return uint32_t(v) & GroupMask;
}

// The number of 28-bit groups up to the most significant set bit.
long groupCount(const TomMathNumber *n) {
  if (n->used == 0) return 0;
  long bits = long(n->used - 1) * MP_DIGIT_BIT;
  for (mp_digit top = n->dp[n->used - 1]; top != 0; top >>= 1) ++bits;
  return (bits + GroupBits - 1) / GroupBits;
}

}  // namespace

Errors fTomMathToZQ(const TomMathNumber *n, zqreal *r) {
  zqreal result, weight, base, term;
  fi32ToZQ(0, &result);
  fi32ToZQ(1, &weight);
  fi32ToZQ(int32_t(1) << GroupBits, &base);
  const long groups = groupCount(n);
  for (long g = 0; g < groups; ++g) {
    // A zero group adds nothing; skipping it keeps a weight beyond the working range from turning
    // the sum into not-a-number (infinity times zero).
    if (const uint32_t d = group(n, g); d != 0) {
      fimul(fi32ToZQ(int32_t(d), &term), &weight, &term);
      firadd(&result, &term, &result);
      if (fLE(&ZQ_Max_L, &result)) break;
    }
    fmul(&weight, &base, &weight);
  }
  // Past the working range the sum may have become an infinity; the user range clamps it.
  if (zqIsInf(&result)) result = ZQ_Max_L;
  const Errors e = fNorm_L(ERNone, &result);
  if (n->sign == MP_NEG && !zqIsZero(&result)) result.kind = ZQKindNeg;
  r->type = result.type;
  r->kind = result.kind;
  r->exp = result.exp;
  r->mant = result.mant;
  return e;
}

giac_bcdfloat fTomMathToZQ_g(const TomMathNumber *n) {
  zqreal t;
  fTomMathToZQ(n, &t);
  return fUnExpand(&t);
}
