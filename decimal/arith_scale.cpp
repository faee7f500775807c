// Halving, doubling, moves by a factor of 100 and the neighbouring representable value.
#include "decimal/arith_internal.h"

using namespace zqarith;

namespace {

bool IsPlusZero(const zqreal *x) { return x->kind == ZQKindPos && zqIsZero(x); }

// One step to the neighbouring value whose last digit is worth `unit`; `nines` is the mantissa
// of all nines at that precision and `limit` the largest exponent.
Errors NextAfter(zqreal *x, bool up, uint64_t unit, uint64_t nines, int32_t limit) {
  if (!zqIsFinite(x)) return ERNone;
  if (zqIsZero(x)) {
    *x = up ? ZQ_Min : ZQ_NMin;
    return ERNone;
  }
  // Up on a positive or down on a negative enlarges the magnitude; the other two cases shrink it.
  bool awayFromZero = up == (x->kind > 0);
  if (awayFromZero) {
    uint64_t mant = dcbAddAdjust(x->mant, unit);
    if (mant & kCarryNibble) {
      if (x->exp >= limit) {
        *x = x->kind < 0 ? ZQ_NMax : ZQ_Max;
        return ERNone;
      }
      // A carry out of all nines leaves a one followed by zeros, so this shift loses nothing.
      mant >>= 4;
      ++x->exp;
    }
    x->mant = mant;
    return ERNone;
  }
  uint64_t mant = dcbSubAdjust(unit, x->mant);
  // The leading digit vanishes when a power of ten steps down. The neighbour then lies one
  // exponent lower with all nines: at twelve digits, 1 becomes 0.999999999999.
  if ((mant & kLeadNibble) == 0) {
    if (x->exp <= -limit) {
      *x = ZQ_0;
      return ERNone;
    }
    mant = nines;
    --x->exp;
  }
  x->mant = mant;
  return ERNone;
}

}  // namespace

Errors fdiv2(const zqreal *x, zqreal *r) {
  if (IsPlusZero(x)) {
    *r = *x;
    return ERNone;
  }
  // Half of m is five times m, one digit lower.
  zqreal v = *x;
  uint64_t mant = dcbMul(v.mant, 5);
  Errors e = ERNone;
  // With a carry the tenfold is already in place: 4 gives 20, shifted to 2 at the same exponent.
  // Without one the exponent drops instead: 1 gives 5 at exponent -1.
  if (mant & kCarryNibble) {
    if (mant & 0xF) e = ERInexact;
    mant >>= 4;
  } else if (--v.exp < -kWorkMaxExp) {
    *r = ZQ_0;
    return ERNone;
  }
  SetValue(r, v.kind, v.exp, mant);
  NormaliseType(r);
  return e;
}

Errors fmul2(const zqreal *x, zqreal *r) {
  if (IsPlusZero(x)) {
    *r = *x;
    return ERNone;
  }
  zqreal v = *x;
  uint64_t mant = dcbAddAdjust(v.mant, v.mant);
  Errors e = ERNone;
  if (mant & kCarryNibble) {
    if (mant & 0xF) e = ERInexact;
    // Past the largest working exponent the result is a signed infinity, still returned with the
    // code for the dropped digit.
    if (v.exp >= kWorkMaxExp) {
      *r = InfinityOf(v.kind < 0);
      return e;
    }
    mant >>= 4;
    ++v.exp;
  }
  SetValue(r, v.kind, v.exp, mant);
  NormaliseType(r);
  return e;
}

Errors fidiv2(const zqreal *x, zqreal *r) {
  // fdiv2 computes on the mantissa whatever the kind, so infinities and NaN must be answered
  // before it.
  if (!zqIsFinite(x)) {
    *r = zqIsNaN(x) ? ZQ_NaN : *x;
    return ERNone;
  }
  return fdiv2(x, r);
}

Errors fimul2(const zqreal *x, zqreal *r) {
  if (!zqIsFinite(x)) {
    *r = zqIsNaN(x) ? ZQ_NaN : *x;
    return ERNone;
  }
  return fmul2(x, r);
}

Errors fiMul100(zqreal *x) {
  if (!zqIsFinite(x) || zqIsZero(x)) return ERNone;
  // The sum is taken in 64 bits so that an extreme exponent cannot overflow before the comparison.
  if (x->exp + int64_t(2) > kWorkMaxExp)
    *x = InfinityOf(x->kind < 0);
  else
    x->exp += 2;
  return ERNone;
}

Errors fiDiv100(zqreal *x) {
  if (!zqIsFinite(x) || zqIsZero(x)) return ERNone;
  if (x->exp - int64_t(2) < -kWorkMaxExp)
    *x = ZQ_0;
  else
    x->exp -= 2;
  return ERNone;
}

Errors fNextAfter(zqreal *x, bool up) { return NextAfter(x, up, 0x1, kFifteenNines, kWorkMaxExp); }

// The unit 0x1000 is the twelfth digit, above three guard nibbles.
Errors fNextAfter_L(zqreal *x, bool up) { return NextAfter(x, up, 0x1000, 0x0999999999999000ULL, 499); }
