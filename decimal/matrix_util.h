// Helpers shared by the matrix routines.
#pragma once

#include "decimal/matrix.h"
#include "decimal/packed.h"

namespace matx {

inline constexpr ZQ_Complex ComplexZero = {ZQ_0, ZQ_0};

// A finite zero (a not-a-number, whose digits are zero too, is not one).
inline bool IsZero(const zqreal *x) { return zqIsFinite(x) && zqIsZero(x); }
inline bool IsZero(const ZQ_Complex *z) { return IsZero(&z->re) && IsZero(&z->im); }

// Both parts negated as fichs2 does.
inline void Negate(const ZQ_Complex *z, ZQ_Complex *r) {
  fichs2(&z->re, &r->re);
  fichs2(&z->im, &r->im);
}

// The output convention: a supplied *out must have exactly this shape and complexness (57);
// otherwise a result is allocated with its elements unset (38). *allocated tells which happened.
Errors PrepareOut(TZQMatrice **out, long dims, long rows, long cols, bool complex, bool *allocated);

// Ends a failed routine: releases the result only when the routine allocated it, and clears *out
// then so that the caller never sees a freed matrix.
Errors DropResult(TZQMatrice **out, bool allocated, Errors e);

// x + y * f at working precision (product and sum errors are not reported).
void MulAdd(const zqreal *x, const zqreal *y, const zqreal *f, zqreal *r);
void MulAdd(const ZQ_Complex *x, const ZQ_Complex *y, const ZQ_Complex *f, ZQ_Complex *r);

// Snaps a real in place without packing: below t it becomes zero, a noisy trailing group is
// replaced and the value rounded to 12 digits again. Nothing happens for MatNoCleanup.
void SnapPart(zqreal *x, long long t);

// Stores a complex value into a packed matrix through the clean-up: both words for a complex
// matrix, the real word only for a real one.
void StoreCleaned(TZQMatrice *m, long index, ZQ_Complex *z, long long t);

}  // namespace matx
