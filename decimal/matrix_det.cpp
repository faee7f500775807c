// Determinants: explicit formulas up to 3 x 3, Gaussian elimination with partial pivoting above,
// and the complex determinant by elimination throughout.
#include <cstring>

#include "decimal/matrix.h"
#include "decimal/matrix_ops.h"
#include "decimal/matrix_util.h"

using namespace matx;

namespace {

// p = a * b * c, the first two factors first.
void Product3(const zqreal *a, const zqreal *b, const zqreal *c, zqreal *p) {
  fimul(a, b, p);
  fimul(p, c, p);
}

// Clears the column c below row c of the working copy w with the pivot row c; f = w(h, c) /
// negPivot. Each updated element goes through store. Returns the division's code when it is 2 or
// more.
template <class Ops, class Store>
Errors EliminateBelow(TZQMatrice *w, long c, const typename Ops::T *negPivot, Store store) {
  using T = typename Ops::T;
  long n = w->cols;
  for (long h = c + 1; h < w->rows; ++h) {
    T x, f;
    Ops::Get(w, h * n + c, &x);
    if (Ops::IsZero(&x)) continue;
    Errors e = Ops::Div(&x, negPivot, &f);
    if (e >= ERUnderflow) return e;
    Ops::Put(w, h * n + c, &Ops::Zero);
    for (long k = c + 1; k < n; ++k) {
      T a, b;
      Ops::Get(w, h * n + k, &a);
      Ops::Get(w, c * n + k, &b);
      Ops::MulAdd(&a, &b, &f, &a);
      store(w, h * n + k, &a);
    }
  }
  return ERNone;
}

}  // namespace

Errors MatDetSmall(const TZQMatrice *w, zqreal *out, long first) {
  long size = w->rows - first;
  if (first < 0 || size < 1 || size > 3 || w->cols - first != size) {
    memset(static_cast<void *>(out), 0, sizeof(zqreal));
    return ERInvalidInput;
  }
  zqreal x[3][3];
  for (long r = 0; r < size; ++r)
    for (long c = 0; c < size; ++c) fUnpack(w->Words()[(first + r) * w->cols + first + c], &x[r][c]);
  if (size == 1) {
    *out = x[0][0];
    return ERNone;
  }
  zqreal sum = ZQ_0, p;
  if (size == 2) {
    zqreal q;
    fimul(&x[0][0], &x[1][1], &p);
    fimul(&x[0][1], &x[1][0], &q);
    firadd(&p, &q, &sum, true);
  } else {
    // Rows of (first factor, second, third, subtract).
    static const int terms[6][4][2] = {
        {{0, 0}, {1, 1}, {2, 2}, {0, 0}}, {{0, 1}, {1, 2}, {2, 0}, {0, 0}}, {{0, 2}, {1, 0}, {2, 1}, {0, 0}},
        {{0, 2}, {1, 1}, {2, 0}, {1, 1}}, {{0, 1}, {1, 0}, {2, 2}, {1, 1}}, {{0, 0}, {1, 2}, {2, 1}, {1, 1}},
    };
    for (const auto &t : terms) {
      Product3(&x[t[0][0]][t[0][1]], &x[t[1][0]][t[1][1]], &x[t[2][0]][t[2][1]], &p);
      firadd(&sum, &p, &sum, t[3][0] != 0);
    }
  }
  Errors e = fNorm_L(ERNone, &sum);
  *out = sum;
  return e;
}

Errors MatDet(const TZQMatrice *m, zqreal *out, bool clean) {
  if (m->dims != 2 || m->rows != m->cols || m->IsComplex()) return ERInvalidDimention;
  long n = m->rows;
  if (n <= 3) return MatDetSmall(m, out, 0);
  TZQMatrice *w = MatCopy(m);
  if (!w) return ERInsufisantMemory;
  long long t = MatGetMagnitude(m, clean);
  zqreal d = ZQ_1;
  long i = 0;
  for (; n - i >= 4; ++i) {
    zqreal pivot, neg;
    long row = RealOps::Pivot(w, i, &pivot);
    if (IsZero(&pivot)) {
      MatOld(w);
      *out = ZQ_0;
      return ERNone;
    }
    fimul(&d, &pivot, &d);
    fichs2(&pivot, &neg);
    if (row != i) {
      fichs2(&d, &d);
      w->LineSwap(i, row);
    }
    Errors e = EliminateBelow<RealOps>(w, i, &neg, [t](TZQMatrice *work, long k, zqreal *a) {
      work->Words()[k] = MatNumberFudge(a, t);
    });
    if (e) {
      MatOld(w);
      return e;
    }
  }
  zqreal tail, det;
  MatDetSmall(w, &tail, i);
  MatOld(w);
  Errors e = fimul(&d, &tail, &det);
  e = fNorm_L(e == ERInexact ? ERInexact : ERNone, &det);
  *out = det;
  return e;
}

Errors MatDetc(const TZQMatrice *m, ZQ_Complex *out, bool clean) {
  if (m->dims != 2 || m->rows != m->cols) return ERInvalidDimention;
  TZQMatrice *w = MatCopy(m);
  if (!w) return ERInsufisantMemory;
  long long t = MatGetMagnitude(m, clean);
  ZQ_Complex d = ComplexOps::One;
  for (long c = 0; c < m->rows; ++c) {
    ZQ_Complex pivot, neg;
    long row = MatPivotc(w, &pivot, c);
    if (IsZero(&pivot)) {
      MatOld(w);
      *out = ComplexZero;
      return ERNone;
    }
    cmul(&d, &pivot, &d);
    SnapPart(&d.re, t);
    SnapPart(&d.im, t);
    Negate(&pivot, &neg);
    if (row != c) {
      Negate(&d, &d);
      w->LineSwap(c, row);
    }
    Errors e = EliminateBelow<ComplexOps>(w, c, &neg, [t](TZQMatrice *work, long k, ZQ_Complex *a) {
      StoreCleaned(work, k, a, t);
    });
    if (e) {
      MatOld(w);
      return e;
    }
  }
  MatOld(w);
  fNorm_L(ERNone, &d.re);
  fNorm_L(ERNone, &d.im);
  *out = d;
  return ERNone;
}
