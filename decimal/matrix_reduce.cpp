// Comparison, transposition, trace, dot and cross products.
#include <cstring>

#include "decimal/matrix.h"
#include "decimal/matrix_util.h"
#include "decimal/packed.h"

using namespace matx;

namespace {

// Complexness is not part of the shape, so a real and a complex operand can pass; callers that
// read packed words directly must check it themselves.
bool SameShape(const TZQMatrice *a, const TZQMatrice *b) {
  return a->dims == b->dims && a->rows == b->rows && a->cols == b->cols;
}

// Testing a alone is enough, because SameShape already requires equal dims.
bool SameVectors(const TZQMatrice *a, const TZQMatrice *b) { return a->dims == 1 && SameShape(a, b); }

// a(i) b(j) - a(j) b(i) at working precision.
void CrossTerm(const TZQMatrice *a, const TZQMatrice *b, long i, long j, ZQ_Complex *r) {
  ZQ_Complex ai, aj, bi, bj, p, q;
  a->get(i, &ai);
  a->get(j, &aj);
  b->get(i, &bi);
  b->get(j, &bj);
  cmul(&ai, &bj, &p);
  cmul(&aj, &bi, &q);
  csub(&p, &q, r);
}

// The overload is picked by the type of r. This one reads one packed word per element, so both
// operands must be real; the true passed to firadd makes it subtract q.
void CrossTerm(const TZQMatrice *a, const TZQMatrice *b, long i, long j, zqreal *r) {
  zqreal ai, aj, bi, bj, p, q;
  fUnpack(a->Words()[i], &ai);
  fUnpack(a->Words()[j], &aj);
  fUnpack(b->Words()[i], &bi);
  fUnpack(b->Words()[j], &bj);
  fimul(&ai, &bj, &p);
  fimul(&aj, &bi, &q);
  firadd(&p, &q, r, true);
}

}  // namespace

bool MatEQ(const TZQMatrice *a, const TZQMatrice *b) {
  if (!SameShape(a, b)) return false;
  // With equal complexness the packed words are compared bit for bit, without unpacking or
  // tolerance.
  if (a->IsComplex() == b->IsComplex())
    return memcmp(a->Words(), b->Words(), size_t(a->WordCount()) * sizeof(uint64_t)) == 0;
  const TZQMatrice *real = a->IsComplex() ? b : a;
  const TZQMatrice *complex = a->IsComplex() ? a : b;
  const uint64_t *rw = real->Words(), *cw = complex->Words();
  // A complex element takes two words, real part first: real element 3 is compared with word 6,
  // and word 7 must be a packed zero.
  for (long i = 0; i < real->Count(); ++i)
    if (rw[i] != cw[2 * i] || cw[2 * i + 1] != PZQ_0) return false;
  return true;
}

// The transpose; an allocated result is always a matrix, so a vector becomes a column.
Errors MatTrn(const TZQMatrice *m, TZQMatrice **out) {
  bool allocated;
  long dims = *out ? m->dims : 2;
  Errors e = PrepareOut(out, dims, m->cols, m->rows, m->IsComplex(), &allocated);
  if (e) return e;
  TZQMatrice *r = *out;
  // Element (i, j) moves to (j, i). In a 2 x 3 matrix, element (0, 2) goes from index 2 to index 2
  // * 2 + 0 = 4.
  for (long i = 0; i < m->rows; ++i)
    for (long j = 0; j < m->cols; ++j) r->Move(j * r->cols + i, m, i * m->cols + j);
  return ERNone;
}

Errors MatTrace(const TZQMatrice *m, zqreal *out) {
  // dims is not tested, so a one-element vector passes and its trace is that element.
  if (m->rows != m->cols || m->IsComplex()) return ERInvalidDimention;
  zqreal sum = ZQ_0;
  for (long i = 0; i < m->rows; ++i) {
    zqreal x;
    fUnpack(m->Words()[i * m->cols + i], &x);
    firadd(&sum, &x, &sum);
  }
  // The sum is normalized once, after the loop, and the code fNorm_L returns is dropped.
  fNorm_L(ERNone, &sum);
  *out = sum;
  return ERNone;
}

Errors MatTracec(const TZQMatrice *m, ZQ_Complex *out) {
  if (m->rows != m->cols) return ERInvalidDimention;
  ZQ_Complex sum = ComplexZero;
  for (long i = 0; i < m->rows; ++i) {
    ZQ_Complex x;
    m->get(i, i, &x);
    cadd(&sum, &x, &sum);
  }
  fNorm_L(ERNone, &sum.re);
  fNorm_L(ERNone, &sum.im);
  *out = sum;
  return ERNone;
}

Errors MatDot(const TZQMatrice *a, const TZQMatrice *b, zqreal *out) {
  // Both must be real, since the loop takes word i as element i.
  if (!SameVectors(a, b) || a->IsComplex() || b->IsComplex()) return ERInvalidDimention;
  zqreal sum = ZQ_0;
  for (long i = a->Count() - 1; i >= 0; --i) {
    zqreal x, y;
    fUnpack(a->Words()[i], &x);
    fUnpack(b->Words()[i], &y);
    MulAdd(&sum, &x, &y, &sum);
  }
  fNorm_L(ERNone, &sum);
  *out = sum;
  return ERNone;
}

// The sum of a(i) b(i) without conjugation.
Errors MatDotc(const TZQMatrice *a, const TZQMatrice *b, ZQ_Complex *out) {
  if (!SameVectors(a, b)) return ERInvalidDimention;
  ZQ_Complex sum = ComplexZero;
  for (long i = a->Count() - 1; i >= 0; --i) {
    ZQ_Complex x, y;
    a->get(i, &x);
    b->get(i, &y);
    // Without conjugation (1, i) with itself gives 1 + i^2 = 0, not 2.
    MulAdd(&sum, &x, &y, &sum);
  }
  fNorm_L(ERNone, &sum.re);
  fNorm_L(ERNone, &sum.im);
  *out = sum;
  return ERNone;
}

// Vectors of 2 or 3 elements; two-element vectors give (0, 0, a0 b1 - a1 b0).
Errors MatCross(const TZQMatrice *a, const TZQMatrice *b, TZQMatrice **out) {
  if (!SameVectors(a, b) || (a->cols != 2 && a->cols != 3)) return ERInvalidDimention;
  bool complex = a->IsComplex() || b->IsComplex();
  bool allocated;
  Errors e = PrepareOut(out, 1, 1, 3, complex, &allocated);
  if (e) return e;
  TZQMatrice *r = *out;
  // Two-element vectors write only element 2, so elements 0 and 1 keep the zeros set here.
  r->init();
  bool three = a->cols == 3;
  // r(k) = a(i) b(j) - a(j) b(i) for (k, i, j) = (0, 1, 2), (1, 2, 0), (2, 0, 1).
  static const long terms[3][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}};
  for (const auto &t : terms) {
    // The skipped terms would read element 2, past the end of a two-element vector. For (1, 2) and
    // (3, 4) the remaining term gives 1 * 4 - 2 * 3 = -2.
    if (!three && t[0] != 2) continue;
    if (complex) {
      ZQ_Complex z;
      CrossTerm(a, b, t[1], t[2], &z);
      r->put(t[0], &z);
    } else {
      zqreal x;
      CrossTerm(a, b, t[1], t[2], &x);
      r->Words()[t[0]] = fPack(&x);
    }
  }
  return ERNone;
}
