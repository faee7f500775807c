// Determinants: explicit formulas up to 3 x 3, Gaussian elimination with partial pivoting above,
// and the complex determinant by elimination throughout.
#include <cstring>

#include "decimal/matrix.h"
#include "decimal/matrix_ops.h"
#include "decimal/matrix_util.h"
#include "decimal/matrix_work.h"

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

// The real working copy's column c cleared below row c in the same way, each update one fused
// binary multiply-add.
Errors EliminateBelow(WorkMatrix *w, long c, const zqreal *negPivot, long long t) {
  const long n = w->Size();
  const WorkReal zero = WorkFromPacked(fPack(&ZQ_0));
  const WorkReal *pivotRow = w->Row(c);
  for (long h = c + 1; h < n; ++h) {
    zqreal x, f;
    w->Get(h, c, &x);
    if (IsZero(&x)) continue;
    Errors e = fidiv(&x, negPivot, &f);
    if (e >= ERUnderflow) return e;
    WorkReal *row = w->Row(h);
    row[c] = zero;
    WorkFactor factor;
    WorkFactorOf(&f, &factor);
    WorkRowMulAdd(row + c + 1, pivotRow + c + 1, n - c - 1, factor, t);
  }
  return ERNone;
}

// The pivot of column c from row c down: the later row wins equal magnitudes.
long Pivot(const WorkMatrix &w, long c, zqreal *pivot) {
  long row = c;
  w.Get(c, c, pivot);
  for (long i = c + 1; i < w.Size(); ++i) {
    zqreal x;
    w.Get(i, c, &x);
    if (fMLE(pivot, &x)) {
      *pivot = x;
      row = i;
    }
  }
  return row;
}

// The determinant of the leading size x size block of x, size 1 to 3, by the explicit formulas.
Errors DetByFormula(const zqreal (&x)[3][3], long size, zqreal *out) {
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
  return DetByFormula(x, size, out);
}

Errors MatDet(const TZQMatrice *m, zqreal *out, bool clean) {
  if (m->dims != 2 || m->rows != m->cols || m->IsComplex()) return ERInvalidDimention;
  long n = m->rows;
  if (n <= 3) return MatDetSmall(m, out, 0);
  WorkMatrix w(m);
  if (!w.Ok()) return ERInsufisantMemory;
  long long t = MatGetMagnitude(m, clean);
  zqreal d = ZQ_1;
  long i = 0;
  for (; n - i >= 4; ++i) {
    zqreal pivot, neg;
    long row = Pivot(w, i, &pivot);
    if (IsZero(&pivot)) {
      *out = ZQ_0;
      return ERNone;
    }
    fimul(&d, &pivot, &d);
    fichs2(&pivot, &neg);
    if (row != i) {
      fichs2(&d, &d);
      w.SwapRows(i, row);
    }
    if (Errors e = EliminateBelow(&w, i, &neg, t)) return e;
  }
  zqreal x[3][3], tail, det;
  for (long r = 0; r < n - i; ++r)
    for (long c = 0; c < n - i; ++c) w.Get(i + r, i + c, &x[r][c]);
  DetByFormula(x, n - i, &tail);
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
    Errors e = EliminateBelow<ComplexOps>(
        w, c, &neg, [t](TZQMatrice *work, long k, ZQ_Complex *a) { StoreCleaned(work, k, a, t); });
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
