// Matrix and vector products, and the quotient inverse(b) x a.
#include <algorithm>

#include "decimal/matrix.h"
#include "decimal/matrix_util.h"
#include "decimal/packed.h"

using namespace matx;

namespace {

// The shape of a product. A vector operand is read as a row on the left and as a column on the
// right.
struct ProductShape {
  long dims, rows, cols, inner;
};

bool Shape(const TZQMatrice *a, const TZQMatrice *b, ProductShape *s) {
  bool aVec = a->dims == 1, bVec = b->dims == 1;
  if (aVec && bVec) return false;
  if (aVec) {
    *s = {1, 1, b->cols, a->cols};
    return b->rows == a->cols;
  }
  if (bVec) {
    *s = {1, a->rows, 1, a->cols};
    return b->cols == a->cols;
  }
  *s = {2, a->rows, b->cols, a->cols};
  return a->cols == b->rows;
}

}  // namespace

Errors MatMul(const TZQMatrice *a, const TZQMatrice *b, TZQMatrice **out, bool clean) {
  ProductShape s;
  if (!Shape(a, b, &s)) return ERInvalidDimention;
  bool complex = a->IsComplex() || b->IsComplex();
  bool allocated;
  // A matrix times a vector gives a vector of the matrix's row count.
  Errors e =
      PrepareOut(out, s.dims, s.dims == 1 ? 1 : s.rows, s.dims == 1 ? s.rows * s.cols : s.cols, complex, &allocated);
  if (e) return e;
  long long t = clean ? std::min(MatGetMagnitude(a, true), MatGetMagnitude(b, true)) : MatNoCleanup;
  TZQMatrice *r = *out;
  bool aVec = a->dims == 1, bVec = b->dims == 1;
  for (long i = 0; i < s.rows; ++i) {
    for (long k = 0; k < s.cols; ++k) {
      long o = i * s.cols + k;
      if (complex) {
        ZQ_Complex sum = ComplexZero;
        for (long j = 0; j < s.inner; ++j) {
          ZQ_Complex x, y;
          a->get(aVec ? j : i * a->cols + j, &x);
          b->get(bVec ? j : j * b->cols + k, &y);
          MulAdd(&sum, &x, &y, &sum);
        }
        StoreCleaned(r, o, &sum, t);
      } else {
        zqreal sum = ZQ_0;
        for (long j = 0; j < s.inner; ++j) {
          zqreal x, y;
          fUnpack(a->Words()[aVec ? j : i * a->cols + j], &x);
          fUnpack(b->Words()[bVec ? j : j * b->cols + k], &y);
          MulAdd(&sum, &x, &y, &sum);
        }
        fNorm_L(ERNone, &sum);
        r->Words()[o] = MatNumberFudge(&sum, t);
      }
    }
  }
  return ERNone;
}

Errors MatDiv(const TZQMatrice *a, const TZQMatrice *b, TZQMatrice **out, bool clean) {
  TZQMatrice *inverse = nullptr;
  Errors e = MatInv(b, &inverse, clean);
  if (e < ERUnderflow) e = MaxErr(e, MatMul(inverse, a, out, clean));
  MatOld(inverse);
  return e;
}
