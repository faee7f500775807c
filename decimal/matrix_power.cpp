// Integer powers of a square matrix by repeated squaring; negative powers power the inverse.
#include <cstring>

#include "decimal/convert.h"
#include "decimal/matrix.h"
#include "decimal/matrix_util.h"

using namespace matx;

namespace {

void CopyElements(const TZQMatrice *src, TZQMatrice *dst) {
  memcpy(dst->Words(), src->Words(), size_t(src->WordCount()) * sizeof(uint64_t));
}

// result = base^n for n > 0, low bit first; tmp takes each product before it is copied back.
Errors Power(TZQMatrice *base, long long n, TZQMatrice *tmp, TZQMatrice *result, bool clean) {
  while (n != 0) {
    if (n & 1) {
      Errors e = MatMul(base, result, &tmp, clean);
      if (e >= ERUnderflow) return e;
      CopyElements(tmp, result);
    }
    n >>= 1;
    if (n != 0) {
      Errors e = MatMul(base, base, &tmp, clean);
      if (e >= ERUnderflow) return e;
      CopyElements(tmp, base);
    }
  }
  return ERNone;
}

}  // namespace

// The result must match m's size and complexness. On a failure a result this routine allocated is
// released (and *out cleared); a supplied one stays with the caller.
Errors MatPow(const TZQMatrice *m, const zqreal *p, TZQMatrice **out, bool clean) {
  if (!zqIsFinite(p) || !fiInteger(p) || m->dims != 2 || m->rows != m->cols) return ERInvalidInput;
  bool complex = m->IsComplex();
  bool allocated;
  Errors e = PrepareOut(out, 2, m->rows, m->cols, complex, &allocated);
  if (e) return e;
  MatIdnt(*out);
  long long n = fZQToInt(p);
  if (n == 0) return ERNone;
  TZQMatrice *base = MatNew(2, m->rows, m->cols, 0, complex);
  TZQMatrice *tmp = MatNew(2, m->rows, m->cols, 0, complex);
  if (!base || !tmp) {
    e = ERInsufisantMemory;
  } else if (n > 0) {
    CopyElements(m, base);
  } else {
    e = MatInv(m, &base, clean);
    n = -n;
  }
  if (e < ERUnderflow) e = Power(base, n, tmp, *out, clean);
  MatOld(base);
  MatOld(tmp);
  if (e >= ERUnderflow) return DropResult(out, allocated, e);
  return ERNone;
}
