// The two adders: the rounding adder (fradd, firadd) that nearly every caller uses, and the
// truncating adder (fadd, fiadd) of the transcendental kernels and the modulo routines.
#include "decimal/add_rounded.h"
#include "decimal/arith_internal.h"
#include "decimal/normalise_inline.h"

using namespace zqarith;

namespace {

// Settles not-a-number and infinite operands of a sum; returns false when both are finite.
bool AddSpecial(const zqreal *a, const zqreal *b, zqreal *r, bool subtract) {
  if (zqIsNaN(a) || zqIsNaN(b)) {
    *r = ZQ_NaN;
    return true;
  }
  bool aInf = zqIsInf(a), bInf = zqIsInf(b);
  if (!aInf && !bInf) return false;
  if (!bInf) {
    *r = *a;
    return true;
  }
  int8_t bKind = subtract ? int8_t(-b->kind) : b->kind;
  if (!aInf) {
    zqreal t = *b;
    t.kind = bKind;
    *r = t;
  } else {
    *r = bKind == a->kind ? *a : ZQ_NaN;
  }
  return true;
}

// Writes an operand's value as the rounding adder's result: header kept, type normalised.
Errors RoundAddResult(const zqreal &v, zqreal *r, Errors e) {
  SetValue(r, v.kind, v.exp, v.mant);
  NormaliseType(r);
  return e;
}

}  // namespace

Errors fradd(const zqreal *a, const zqreal *b, zqreal *r, bool subtract) {
  zqreal A = *a, B = *b;
  if (subtract) B.kind = NegatedKind(B.kind);
  if (zqIsZero(&A)) {
    if (zqIsZero(&B)) B.kind = ZQKindPos;
    return RoundAddResult(B, r, ERNone);
  }
  if (zqIsZero(&B)) return RoundAddResult(A, r, ERNone);

  bool sameSign = (A.kind < 0) == (B.kind < 0);
  const zqreal &L = A.exp >= B.exp ? A : B;  // the operand with the larger exponent
  const zqreal &S = A.exp >= B.exp ? B : A;
  int64_t diff = int64_t(L.exp) - S.exp;

  if (sameSign) {
    if (diff >= 16) return RoundAddResult(L, r, ERInexact);
    return zqadd::SameSignSum(A, L, S, int(diff), r);
  }
  if (diff == 0) {
    const zqreal &big = A.mant >= B.mant ? A : B;
    const zqreal &small = A.mant >= B.mant ? B : A;
    SetValue(r, big.kind, big.exp, dcbSubAdjust(small.mant, big.mant));
    return zqnorm::Working(ERNone, r);
  }
  if (diff >= 17) return RoundAddResult(L, r, ERInexact);
  // The larger operand gains a guard digit below, so the rounded smaller one loses less.
  uint64_t mant = dcbSubAdjust(dcbShiftRound(S.mant, int(diff - 1)), L.mant << 4);
  SetValue(r, L.kind, L.exp - 1, mant);
  return zqnorm::Working(ERNone, r);
}

Errors firadd(const zqreal *a, const zqreal *b, zqreal *r, bool subtract) {
  if (AddSpecial(a, b, r, subtract)) return ERNone;
  return fradd(a, b, r, subtract);
}

Errors fadd(const zqreal *a, const zqreal *b, zqreal *r) {
  if (zqIsZero(a)) {
    *r = *b;
    return ERNone;
  }
  if (zqIsZero(b)) {
    *r = *a;
    return ERNone;
  }
  zqreal A = *a, B = *b;
  const zqreal &L = CompareMagnitude(A, B) >= 0 ? A : B;  // the operand of larger magnitude
  const zqreal &S = CompareMagnitude(A, B) >= 0 ? B : A;
  int64_t diff = int64_t(L.exp) - S.exp;
  bool sameSign = (A.kind < 0) == (B.kind < 0);

  uint64_t mant;
  int32_t exp = L.exp;
  if (sameSign) {
    if (diff > 15) {
      *r = L;
      return ERInexact;
    }
    mant = dcbAddAdjust(L.mant, S.mant >> (4 * diff));
  } else if (diff == 0) {
    mant = dcbSubAdjust(S.mant, L.mant);
  } else {
    if (diff - 1 > 15) {
      *r = L;
      return ERInexact;
    }
    // Rounding the smaller magnitude up rounds the difference toward zero.
    mant = dcbSubAdjust(dcbShiftRound2(S.mant, int(diff - 1)), L.mant << 4);
    --exp;
  }

  if (mant == 0) {
    *r = ZQ_0;
    return ERNone;
  }
  Errors e = ERNone;
  if (mant & kCarryNibble) {
    if (mant & 0xF) e = ERInexact;
    if (exp >= kWorkMaxExp) {
      *r = InfinityOf(L.kind < 0);
      return e;
    }
    mant >>= 4;
    ++exp;
  } else {
    while ((mant & kLeadNibble) == 0) {
      mant <<= 4;
      --exp;
    }
    if (exp < -kWorkMaxExp) {
      *r = ZQ_0;
      return ERNone;
    }
  }
  *r = zqreal{L.refCount, L.type, L.kind, exp, mant};
  return e;
}

Errors fiadd(const zqreal *a, const zqreal *b, zqreal *r) {
  if (AddSpecial(a, b, r, false)) return ERNone;
  return fadd(a, b, r);
}
