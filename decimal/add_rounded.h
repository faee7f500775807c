// The sum rounded to the user's twelve digits, inline for the loops that add in every step (a
// FOR loop's variable and its body's sums): the common sum of two numbers of one sign takes no
// call, and gives the bytes and code of the adder followed by the rounding, as any other sum does
// through them.
#pragma once

#include "decimal/normalise_inline.h"

namespace zqadd {

// The rounding adder's sum of two non-zero finite values of one sign whose exponents differ by
// less than 16: the one of the smaller exponent (S) aligned to the other (L), rounded half up on
// its last dropped digit, the sum normalised, of the kind of the first operand A.
inline Errors SameSignSum(const zqreal &A, const zqreal &L, const zqreal &S, int diff, zqreal *r) {
  const uint64_t mant = dcbAddAdjust(L.mant, dcbShiftRound(S.mant, diff));
  zqarith::SetValue(r, A.kind, L.exp, mant);
  return zqnorm::Working(ERNone, r);
}

}  // namespace zqadd

// fNorm_L(firadd(a, b, r, subtract), r).
inline Errors firadd_L(const zqreal *a, const zqreal *b, zqreal *r, bool subtract = false) {
  // Copied first, as the adder does: r may be one of the operands.
  const zqreal A = *a, B = *b;
  const bool numbers = (A.kind == ZQKindPos || A.kind == ZQKindNeg) && (B.kind == ZQKindPos || B.kind == ZQKindNeg);
  const bool sameSign = (A.kind == B.kind) != subtract;
  if (numbers && sameSign && !zqIsZero(&A) && !zqIsZero(&B)) {
    const zqreal &L = A.exp >= B.exp ? A : B;
    const zqreal &S = A.exp >= B.exp ? B : A;
    const int64_t diff = int64_t(L.exp) - S.exp;
    if (diff < 16) {
      // Worked out in a copy that stays in registers, of the output's count and type byte, which
      // the sum keeps: writing each step into the output would make the next read of it wait for
      // the write.
      zqreal sum{r->refCount, r->type, 0, 0, 0};
      const Errors e = zqnorm::User(zqadd::SameSignSum(A, L, S, int(diff), &sum), &sum, false);
      *r = sum;
      return e;
    }
  }
  return fNorm_L(firadd(a, b, r, subtract), r);
}
