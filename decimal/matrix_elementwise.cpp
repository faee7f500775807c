// Element-wise negation, scaling by a real or complex number, and modulo. Every element is
// unpacked, computed and packed again (rounding to 12 digits), from the last element to the first.
#include "decimal/matrix.h"
#include "decimal/matrix_util.h"
#include "decimal/packed.h"

using namespace matx;

Errors MatChs(const TZQMatrice *m, TZQMatrice **out) {
  bool allocated;
  Errors e = PrepareOut(out, m->dims, m->rows, m->cols, m->IsComplex(), &allocated);
  if (e) return e;
  const uint64_t *src = m->Words();
  uint64_t *dst = (*out)->Words();
  for (long i = m->WordCount() - 1; i >= 0; --i) {
    zqreal x;
    fUnpack(src[i], &x);
    fichs2(&x, &x);
    dst[i] = fPack(&x);
  }
  return ERNone;
}

// Every packed word times r. The fi kernel keeps infinities and not-a-number elements (and an
// infinite or not-a-number r) as what they are; element errors are not reported.
Errors MatMulr(const TZQMatrice *m, const zqreal *r, TZQMatrice **out) {
  bool allocated;
  Errors e = PrepareOut(out, m->dims, m->rows, m->cols, m->IsComplex(), &allocated);
  if (e) return e;
  const uint64_t *src = m->Words();
  uint64_t *dst = (*out)->Words();
  for (long i = m->WordCount() - 1; i >= 0; --i) {
    zqreal x;
    fUnpack(src[i], &x);
    fNorm_L(fimul(&x, r, &x), &x);
    dst[i] = fPack(&x);
  }
  return ERNone;
}

Errors MatMulc(const TZQMatrice *m, const ZQ_Complex *z, TZQMatrice **out) {
  bool allocated;
  Errors e = PrepareOut(out, m->dims, m->rows, m->cols, true, &allocated);
  if (e) return e;
  for (long i = m->Count() - 1; i >= 0; --i) {
    ZQ_Complex x;
    m->get(i, &x);
    cmul(&x, z, &x);
    (*out)->put(i, &x);
  }
  return ERNone;
}

// Every packed word divided by r with the fi kernel; a code of 2 or more ends the routine.
Errors MatDivr(const TZQMatrice *m, const zqreal *r, TZQMatrice **out) {
  bool allocated;
  Errors e = PrepareOut(out, m->dims, m->rows, m->cols, m->IsComplex(), &allocated);
  if (e) return e;
  const uint64_t *src = m->Words();
  uint64_t *dst = (*out)->Words();
  for (long i = m->WordCount() - 1; i >= 0; --i) {
    zqreal x;
    fUnpack(src[i], &x);
    e = fidiv(&x, r, &x);
    if (e >= ERUnderflow) return DropResult(out, allocated, e);
    fNorm_L(e, &x);
    dst[i] = fPack(&x);
  }
  return ERNone;
}

Errors MatDivc(const TZQMatrice *m, const ZQ_Complex *z, TZQMatrice **out) {
  bool allocated;
  Errors e = PrepareOut(out, m->dims, m->rows, m->cols, true, &allocated);
  if (e) return e;
  for (long i = m->Count() - 1; i >= 0; --i) {
    ZQ_Complex x;
    m->get(i, &x);
    e = cdiv(&x, z, &x);
    if (e >= ERUnderflow) return DropResult(out, allocated, e);
    (*out)->put(i, &x);
  }
  return ERNone;
}

// Floored modulo; complex matrices are refused. A supplied result is checked before the divisor,
// and the divisor before anything is allocated.
Errors MatMod(const TZQMatrice *m, const zqreal *d, TZQMatrice **out) {
  if (m->IsComplex()) return ERInvalidDimention;
  bool allocated;
  Errors e;
  if (*out && (e = PrepareOut(out, m->dims, m->rows, m->cols, false, &allocated))) return e;
  if (IsZero(d)) return ERDivZ;
  if ((e = PrepareOut(out, m->dims, m->rows, m->cols, false, &allocated))) return e;
  const uint64_t *src = m->Words();
  uint64_t *dst = (*out)->Words();
  for (long i = m->Count() - 1; i >= 0; --i) {
    zqreal x;
    fUnpack(src[i], &x);
    fimod(&x, d, &x);
    dst[i] = fPack(&x);
  }
  return ERNone;
}
