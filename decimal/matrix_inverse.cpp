// The inverse of a square matrix by Gauss-Jordan elimination with partial pivoting, and the pivot
// search of complex eliminations.
#include "decimal/matrix.h"
#include "decimal/matrix_ops.h"
#include "decimal/matrix_util.h"

using namespace matx;

namespace {

// Clears element (j, p) of the working copy w with row p: f = w(j, p) / negPivot, then row j of w
// (columns after p) and of the result r (all columns) gain row p times f. Rows whose element is
// already zero are left alone. Returns the division's code when it is 2 or more.
template <class Ops>
Errors Eliminate(TZQMatrice *w, TZQMatrice *r, long j, long p, const typename Ops::T *negPivot, long long t) {
  using T = typename Ops::T;
  long n = w->cols;
  T x, f;
  Ops::Get(w, j * n + p, &x);
  if (Ops::IsZero(&x)) return ERNone;
  Errors e = Ops::Div(&x, negPivot, &f);
  if (e >= ERUnderflow) return e;
  Ops::Put(w, j * n + p, &Ops::Zero);
  for (long k = p + 1; k < n; ++k) {
    T a, b;
    Ops::Get(w, j * n + k, &a);
    Ops::Get(w, p * n + k, &b);
    Ops::MulAdd(&a, &b, &f, &a);
    Ops::StoreWork(w, j * n + k, &a, t);
  }
  for (long k = 0; k < n; ++k) {
    T a, b;
    Ops::Get(r, j * n + k, &a);
    Ops::Get(r, p * n + k, &b);
    Ops::MulAdd(&a, &b, &f, &a);
    Ops::StoreResult(r, j * n + k, &a, t);
  }
  return ERNone;
}

// Reduces the working copy w to the identity while the same row operations turn r, which starts as
// the identity, into the inverse.
template <class Ops>
Errors Invert(TZQMatrice *w, TZQMatrice *r, long long t) {
  using T = typename Ops::T;
  long n = w->rows;
  MatIdnt(r);
  for (long d = 0; d < n; ++d) {
    T pivot, neg;
    long row = Ops::Pivot(w, d, &pivot);
    w->LineSwap(d, row);
    r->LineSwap(d, row);
    Ops::Neg(&pivot, &neg);
    if (Ops::IsZero(&neg)) return ERDivZ;
    for (long j = d + 1; j < n; ++j) {
      Errors e = Eliminate<Ops>(w, r, j, d, &neg, t);
      if (e) return e;
    }
  }
  for (long d = n - 1; d >= 0; --d) {
    T pivot, neg;
    Ops::Get(w, d * n + d, &pivot);
    Ops::Neg(&pivot, &neg);
    if (Ops::IsZero(&neg)) return ERDivZ;
    for (long j = d - 1; j >= 0; --j) {
      Errors e = Eliminate<Ops>(w, r, j, d, &neg, t);
      if (e) return e;
    }
    Ops::Put(w, d * n + d, &Ops::One);
    for (long k = 0; k < n; ++k) {
      T x;
      Ops::Get(r, d * n + k, &x);
      Errors e = Ops::Div(&x, &pivot, &x);
      if (e >= ERUnderflow) return e;
      Ops::StoreResult(r, d * n + k, &x, t);
    }
  }
  return ERNone;
}

}  // namespace

Errors MatInv(const TZQMatrice *m, TZQMatrice **out, bool clean) {
  if (m->dims != 2 || m->rows != m->cols) return ERInvalidDimention;
  bool allocated;
  Errors e = PrepareOut(out, 2, m->rows, m->cols, m->IsComplex(), &allocated);
  if (e) return e;
  // The working copy is taken before the result is touched.
  TZQMatrice *w = MatCopy(m);
  if (!w) return ERInsufisantMemory;
  long long t = MatGetMagnitude(m, clean);
  e = m->IsComplex() ? Invert<ComplexOps>(w, *out, t) : Invert<RealOps>(w, *out, t);
  MatOld(w);
  return e;
}

long MatPivotc(const TZQMatrice *w, ZQ_Complex *pivot, long c) {
  auto weight = [](const ZQ_Complex *z, zqreal *r) {
    zqreal x2, y2;
    fimul(&z->re, &z->re, &x2);
    fimul(&z->im, &z->im, &y2);
    firadd(&x2, &y2, r);
  };
  long row = c;
  w->get(c, c, pivot);
  zqreal best;
  weight(pivot, &best);
  for (long i = c + 1; i < w->rows; ++i) {
    ZQ_Complex z;
    zqreal wz;
    w->get(i, c, &z);
    weight(&z, &wz);
    if (fMLE(&best, &wz)) {
      *pivot = z;
      best = wz;
      row = i;
    }
  }
  return row;
}
