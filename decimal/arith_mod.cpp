// Floored modulo and division, and the clean-up of values negligible against a reference.
#include "decimal/arith_internal.h"

using namespace zqarith;

Errors fmodzq(const zqreal *a, const zqreal *b, zqreal *r) {
  zqreal A = *a, B = *b;
  if (zqIsZero(&A) || zqIsZero(&B)) {
    *r = A;
    return ERNone;
  }
  bool sameSign = (A.kind < 0) == (B.kind < 0);
  if (CompareMagnitude(A, B) < 0) {
    if (sameSign) {
      *r = A;
      return ERNone;
    }
    return fadd(&A, &B, r);
  }
  // Long division of the magnitudes, keeping only the remainder at b's exponent.
  uint64_t rem = A.mant;
  for (int64_t shifts = int64_t(A.exp) - B.exp;; --shifts) {
    while (rem >= B.mant) rem = dcbSubAdjust(B.mant, rem);
    if (shifts == 0) break;
    rem <<= 4;
  }
  if (!sameSign && rem != 0) rem = dcbSubAdjust(rem, B.mant);
  SetValue(r, B.kind, B.exp, rem);
  return fNorm(ERNone, r);
}

Errors fimod(const zqreal *a, const zqreal *b, zqreal *r) {
  if (!zqIsFinite(a) || !zqIsFinite(b)) {
    *r = ZQ_NaN;
    return ERNone;
  }
  return fmodzq(a, b, r);
}

Errors fdivmod(const zqreal *a, const zqreal *b, zqreal *q, zqreal *r) {
  zqreal A = *a, B = *b;
  if (zqIsZero(&A)) {
    *r = A;
    *q = ZQ_0;
    return ERNone;
  }
  if (zqIsZero(&B)) {
    *r = A;
    *q = ZQ_PInf;
    return ERDivZ;
  }
  bool sameSign = (A.kind < 0) == (B.kind < 0);
  if (CompareMagnitude(A, B) < 0) {
    if (sameSign) {
      *q = ZQ_0;
      *r = A;
      return ERNone;
    }
    *q = ZQ_N1;
    return fadd(&A, &B, r);
  }
  // Long division of the magnitudes: quotient digits by repeated subtraction, at most fifteen
  // significant ones; the lower ones are counted but not kept. The remainder stays exact.
  uint64_t rem = A.mant, quot = 0;
  int digits = 0;
  int32_t dropped = 0;
  for (int64_t shifts = int64_t(A.exp) - B.exp;; --shifts) {
    unsigned digit = 0;
    while (rem >= B.mant) {
      rem = dcbSubAdjust(B.mant, rem);
      ++digit;
    }
    if (digits == 15) {
      ++dropped;
    } else if (digits > 0 || digit != 0) {
      quot = (quot << 4) | digit;
      ++digits;
    }
    if (shifts == 0) break;
    rem <<= 4;
  }
  // The kept digits sit at the bottom of the word; normalising moves the first to the top.
  SetValue(q, SignKind(!sameSign), 14 + dropped, quot);
  Errors e = fNorm(ERNone, q);
  SetValue(r, SignKind(B.kind < 0), B.exp, rem);
  e = MaxErr(e, fNorm(ERNone, r));
  if (!sameSign && rem != 0) {
    e = MaxErr(e, fradd(q, &ZQ_1, q, true));
    e = MaxErr(e, fradd(&B, r, r, true));
  }
  return e;
}

void fMakeZeroIfClose(zqreal *x, const zqreal *ref) {
  if (zqIsZero(ref)) return;
  int64_t limit = int64_t(ref->exp) - 6;
  if (x->exp < limit || (x->exp == limit && x->mant < ref->mant)) *x = zqreal{0, 0, ZQKindPos, 0, 0};
}
