// Matrix norms: Frobenius, largest column sum and largest row sum of absolute values.
#include "decimal/matrix.h"
#include "decimal/matrix_util.h"
#include "decimal/packed.h"

using namespace matx;

namespace {

// |element i|: a real element loses its sign (a date becomes plain), a complex one gives cAbs.
void ElementAbs(const TZQMatrice *m, long i, zqreal *r) {
  if (m->IsComplex()) {
    ZQ_Complex z;
    m->get(i, &z);
    cAbs(&z, r);
    return;
  }
  fUnpack(m->Words()[i], r);
  if (r->kind == ZQKindDate) r->kind = ZQKindPos;
  if (r->kind < 0) r->kind = int8_t(-r->kind);
}

// The largest sum of |m(i, j)| over one index with the other fixed: over rows for each column
// (columns true), or over columns for each row.
Errors LargestSum(const TZQMatrice *m, bool columns, zqreal *out) {
  long lines = columns ? m->cols : m->rows;
  long length = columns ? m->rows : m->cols;
  zqreal largest = ZQ_0;
  for (long l = 0; l < lines; ++l) {
    zqreal sum = ZQ_0;
    for (long k = 0; k < length; ++k) {
      zqreal a;
      ElementAbs(m, columns ? k * m->cols + l : l * m->cols + k, &a);
      firadd(&sum, &a, &sum);
    }
    if (fLT(&largest, &sum)) largest = sum;
  }
  fNorm_L(ERNone, &largest);
  *out = largest;
  return ERNone;
}

}  // namespace

Errors MatAbs(const TZQMatrice *m, zqreal *out) {
  zqreal sum = ZQ_0;
  const uint64_t *w = m->Words();
  for (long i = m->WordCount() - 1; i >= 0; --i) {
    zqreal x;
    fUnpack(w[i], &x);
    MulAdd(&sum, &x, &x, &sum);
  }
  Errors e = fisqrt(&sum, &sum);
  e = fNorm_L(e, &sum);
  *out = sum;
  return e;
}

Errors MatColNorm(const TZQMatrice *m, zqreal *out) { return LargestSum(m, true, out); }

Errors MatRowNorm(const TZQMatrice *m, zqreal *out) { return LargestSum(m, false, out); }
