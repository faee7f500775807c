// Element operations of the eliminations on packed matrices, for real and for complex elements, so
// that the inverse and the determinants are written once for both.
#pragma once

#include "decimal/matrix.h"
#include "decimal/matrix_util.h"
#include "decimal/packed.h"

namespace matx {

// Real elements: pivots by magnitude (fMLE), quotients with fidiv; the working copy is packed
// without clean-up and the result through MatNumberFudge.
struct RealOps {
  using T = zqreal;
  static constexpr T Zero = ZQ_0;
  static constexpr T One = ZQ_1;

  static void Get(const TZQMatrice *m, long i, T *x) { fUnpack(m->Words()[i], x); }
  static bool IsZero(const T *x) { return matx::IsZero(x); }
  static void Neg(const T *x, T *r) { fichs2(x, r); }
  static Errors Div(const T *a, const T *b, T *r) { return fidiv(a, b, r); }
  static void MulAdd(const T *x, const T *y, const T *f, T *r) { matx::MulAdd(x, y, f, r); }
  static void StoreWork(TZQMatrice *m, long i, T *x, long long) { m->Words()[i] = fPack(x); }
  static void StoreResult(TZQMatrice *m, long i, T *x, long long t) { m->Words()[i] = MatNumberFudge(x, t); }
  static void Put(TZQMatrice *m, long i, const T *x) { m->Words()[i] = fPack(x); }

  // The pivot of column c from row c down: the later row wins equal magnitudes.
  static long Pivot(const TZQMatrice *w, long c, T *pivot) {
    long row = c;
    Get(w, c * w->cols + c, pivot);
    for (long i = c + 1; i < w->rows; ++i) {
      T x;
      Get(w, i * w->cols + c, &x);
      if (fMLE(pivot, &x)) {
        *pivot = x;
        row = i;
      }
    }
    return row;
  }
};

// Complex elements (a real matrix read with zero imaginary parts): pivots by re^2 + im^2, quotients
// with cdiv, and every store through MatNumberFudgec.
struct ComplexOps {
  using T = ZQ_Complex;
  static constexpr T Zero = ComplexZero;
  static constexpr T One = {ZQ_1, ZQ_0};

  static void Get(const TZQMatrice *m, long i, T *x) { m->get(i, x); }
  static bool IsZero(const T *x) { return matx::IsZero(x); }
  static void Neg(const T *x, T *r) { Negate(x, r); }
  static Errors Div(const T *a, const T *b, T *r) { return cdiv(a, b, r); }
  static void MulAdd(const T *x, const T *y, const T *f, T *r) { matx::MulAdd(x, y, f, r); }
  static void StoreWork(TZQMatrice *m, long i, T *x, long long t) { StoreCleaned(m, i, x, t); }
  static void StoreResult(TZQMatrice *m, long i, T *x, long long t) { StoreCleaned(m, i, x, t); }
  static void Put(TZQMatrice *m, long i, const T *x) { m->put(i, x); }

  static long Pivot(const TZQMatrice *w, long c, T *pivot) { return MatPivotc(w, pivot, c); }
};

}  // namespace matx
