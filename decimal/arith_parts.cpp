// Integer and fractional parts, ceiling and floor, negation and absolute value.
#include "decimal/arith_internal.h"

using namespace zqarith;

namespace {

constexpr int32_t kLastIntegerExp = 14;  // from this exponent on every digit is an integer digit

}  // namespace

// Truncates toward zero: at exponent e the first e + 1 digits are integer digits and the 14 - e
// nibbles below them are cleared. For 123.45, e is 2 and twelve nibbles go.
Errors fiIP(const zqreal *x, zqreal *r) {
  zqreal t = *x;
  if (zqIsFinite(&t) && t.exp < kLastIntegerExp) {
    if (t.exp < 0)
      t = ZQ_0;
    else
      t.mant &= ~((1ULL << (4 * (kLastIntegerExp - t.exp))) - 1);
  }
  *r = t;
  return ERNone;
}

Errors fiFP(const zqreal *x, zqreal *r) {
  zqreal t = *x;
  Errors e = ERNone;
  if (zqIsInf(&t)) {
    t = ZQ_0;
  } else if (zqIsFinite(&t)) {
    if (t.exp >= kLastIntegerExp) {
      t = ZQ_0;
    } else if (t.exp >= 0) {
      // Shift and mask drop the e + 1 integer digits; 12.05 leaves 05 at exponent -1, which fNorm
      // makes 5 at -2.
      t.mant = (t.mant << (4 * (t.exp + 1))) & kDigitsMask;
      t.exp = -1;
      e = fNorm(ERNone, &t);
    }
  }
  *r = t;
  return e;
}

Errors ficeil(const zqreal *x, zqreal *r) {
  zqreal t;
  fiIP(x, &t);
  // Truncation already rounds negatives up, so only a positive that lost digits needs one more:
  // 2.1 gives 3, -2.1 gives -2.
  if (t.mant != x->mant && x->kind > 0) return fradd(&t, &ZQ_1, r);
  *r = t;
  return ERNone;
}

Errors fifloor(const zqreal *x, zqreal *r) {
  zqreal t;
  fiIP(x, &t);
  if (t.mant != x->mant && x->kind < 0) return fradd(&t, &ZQ_1, r, true);
  *r = t;
  return ERNone;
}

Errors fichs2(const zqreal *x, zqreal *r) {
  zqreal t = *x;
  // A zero stays positive, so negation creates no negative zero here.
  if (t.kind == ZQKindPos || t.kind == ZQKindDate)
    t.kind = zqIsZero(&t) ? ZQKindPos : ZQKindNeg;
  else
    t.kind = int8_t(-t.kind);
  *r = t;
  return ERNone;
}

Errors fiabs2(const zqreal *x, zqreal *r) {
  zqreal t = *x;
  if (t.kind == ZQKindDate)
    t.kind = ZQKindPos;
  else if (t.kind < 0)
    t.kind = int8_t(-t.kind);
  *r = t;
  return ERNone;
}
