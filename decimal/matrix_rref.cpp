// The reduced row echelon form by Gauss-Jordan elimination along the diagonal, on an unpacked
// working copy whose updated elements are rounded to 12 digits (and cleaned) when stored.
#include <cstdlib>

#include "decimal/matrix.h"
#include "decimal/matrix_util.h"
#include "decimal/packed.h"

using namespace matx;

namespace {

struct RealH {
  using T = zqreal;
  static void Get(const TZQMatrice_H *h, long i, T *x) { *x = h->Reals()[i]; }
  static bool IsZero(const T *x) { return matx::IsZero(x); }
  static void SetZero(TZQMatrice_H *h, long i) { h->Reals()[i] = ZQ_0; }
  static void Magnitude(const T *x, zqreal *m) { *m = *x; }
  static void Neg(const T *x, T *r) { fichs2(x, r); }
  static Errors Div(const T *a, const T *b, T *r) { return fidiv(a, b, r); }
  // A quotient of the final division of a row, rounded to 12 digits.
  static Errors DivRow(const T *a, const T *b, T *r) {
    Errors e = fidiv(a, b, r);
    return e >= ERUnderflow ? e : fNorm_L(e, r);
  }
  static void MulAdd(const T *x, const T *y, const T *f, T *r) { matx::MulAdd(x, y, f, r); }
  static void Store(TZQMatrice_H *h, long i, T *x, long long t) { fUnpack(MatNumberFudge(x, t), &h->Reals()[i]); }
};

struct ComplexH {
  using T = ZQ_Complex;
  static void Get(const TZQMatrice_H *h, long i, T *x) { h->get(i, x); }
  static bool IsZero(const T *x) { return matx::IsZero(x); }
  static void SetZero(TZQMatrice_H *h, long i) { h->put(i, &ComplexZero); }
  static void Magnitude(const T *x, zqreal *m) { cAbs(x, m); }
  static void Neg(const T *x, T *r) { Negate(x, r); }
  static Errors Div(const T *a, const T *b, T *r) { return cdiv(a, b, r); }
  static Errors DivRow(const T *a, const T *b, T *r) { return cdiv(a, b, r); }
  static void MulAdd(const T *x, const T *y, const T *f, T *r) { matx::MulAdd(x, y, f, r); }
  static void Store(TZQMatrice_H *h, long i, T *x, long long t) { MatNumberFudgec(x, t, &h->Reals()[2 * i]); }
};

template <class Ops>
class Reducer {
  using T = typename Ops::T;

 public:
  Reducer(TZQMatrice_H *h, long long t) : h_(h), rows_(h->rows), cols_(h->cols), t_(t) {}

  // True when the matrix reduced along its whole diagonal.
  bool Reduce() { return Forward() && Backward(); }

  // Moves rows that pack to zero towards the bottom.
  void SinkZeroRows() {
    long bottom = rows_;
    for (long k = rows_ - 2; k >= 0; --k) SinkIfZero(k, &bottom);
    for (long k = bottom - 2; k >= 0; --k) SinkIfZero(k, &bottom);
  }

 private:
  long At(long r, long c) const { return r * cols_ + c; }

  // Row target gains row source times f in the columns after c.
  void AddRow(long target, long source, long c, const T *f) {
    for (long k = c + 1; k < cols_; ++k) {
      T a, b;
      Ops::Get(h_, At(target, k), &a);
      Ops::Get(h_, At(source, k), &b);
      Ops::MulAdd(&a, &b, f, &a);
      Ops::Store(h_, At(target, k), &a, t_);
    }
  }

  // Clears element (target, c) with the pivot row; false when the multiplier cannot be formed.
  bool Clear(long target, long pivotRow, long c, const T *negPivot) {
    T x, f;
    Ops::Get(h_, At(target, c), &x);
    if (Ops::IsZero(&x)) return true;
    if (Ops::Div(&x, negPivot, &f) >= ERUnderflow) return false;
    Ops::SetZero(h_, At(target, c));
    AddRow(target, pivotRow, c, &f);
    return true;
  }

  // Brings a non-zero pivot to (r, c) from the rows below c, the largest magnitude winning and a
  // later row winning a tie.
  bool FindPivot(long r, long c) {
    zqreal best = ZQ_0;
    long bestRow = -1;
    for (long i = c + 1; i < rows_; ++i) {
      T x;
      zqreal m;
      Ops::Get(h_, At(i, c), &x);
      Ops::Magnitude(&x, &m);
      if (fMLE(&best, &m)) {
        best = m;
        bestRow = i;
      }
    }
    if (bestRow < 0) return false;
    T x;
    Ops::Get(h_, At(bestRow, c), &x);
    if (Ops::IsZero(&x)) return false;
    h_->LineSwap(r, bestRow);
    return true;
  }

  bool Forward() {
    // A row at or beyond the column count has no diagonal element; its column index stops at the
    // last column.
    long diagonal = rows_ < cols_ ? rows_ : cols_;
    for (long r = 0; r < diagonal; ++r) {
      long c = r;
      T p;
      for (;;) {
        Ops::Get(h_, At(r, c), &p);
        if (!Ops::IsZero(&p)) break;
        if (FindPivot(r, c)) {
          Ops::Get(h_, At(r, c), &p);
          break;
        }
        if (c + 1 == rows_ || c + 1 == cols_) return false;
        ++c;
      }
      T neg;
      Ops::Neg(&p, &neg);
      for (long i = r + 1; i < rows_; ++i)
        if (!Clear(i, r, c, &neg)) return false;
    }
    // Rows without a diagonal element must have been cleared to zero.
    for (long r = diagonal; r < rows_; ++r)
      for (long c = 0; c < cols_; ++c) {
        T x;
        Ops::Get(h_, At(r, c), &x);
        if (!Ops::IsZero(&x)) return false;
      }
    return true;
  }

  bool Backward() {
    long diagonal = rows_ < cols_ ? rows_ : cols_;
    for (long u = diagonal - 1; u >= 0; --u) {
      T p, neg;
      Ops::Get(h_, At(u, u), &p);
      if (Ops::IsZero(&p)) return false;
      Ops::Neg(&p, &neg);
      for (long n = u - 1; n >= 0; --n)
        if (!Clear(n, u, u, &neg)) return false;
      for (long k = 0; k < cols_; ++k) {
        T x;
        Ops::Get(h_, At(u, k), &x);
        if (Ops::DivRow(&x, &p, &x) >= ERUnderflow) return false;
        Ops::Store(h_, At(u, k), &x, t_);
      }
    }
    return true;
  }

  bool RowPacksToZero(long r) const {
    for (long c = 0; c < cols_; ++c) {
      uint64_t words[2];
      h_->getpc(At(r, c), words);
      if (words[0] != PZQ_0 || words[1] != PZQ_0) return false;
    }
    return true;
  }

  void SinkIfZero(long k, long *bottom) {
    if (!RowPacksToZero(k)) return;
    h_->LineSwap(k, *bottom - 1);
    --*bottom;
  }

  TZQMatrice_H *h_;
  long rows_, cols_;
  long long t_;
};

template <class Ops>
bool ReduceAndSink(TZQMatrice_H *h, long long t) {
  Reducer<Ops> reducer(h, t);
  if (reducer.Reduce()) return true;
  reducer.SinkZeroRows();
  return false;
}

}  // namespace

Errors MatRREF(const TZQMatrice *m, TZQMatrice **out, bool clean, bool keep) {
  if (m->dims != 2) return ERInvalidDimention;
  bool allocated;
  Errors e = PrepareOut(out, 2, m->rows, m->cols, m->IsComplex(), &allocated);
  if (e) return e;
  TZQMatrice_H *h = MatCopy_H(m);
  if (!h) return ERInsufisantMemory;
  // The clean-up treats anything below the 10th digit of the largest element as noise.
  long long t = MatGetMagnitude(m, clean);
  if (t != MatNoCleanup) t += 2;
  bool complete = m->IsComplex() ? ReduceAndSink<ComplexH>(h, t) : ReduceAndSink<RealH>(h, t);
  (*out)->copy(h);
  free(h);
  if (complete) return ERNone;
  if (!keep) DropResult(out, allocated, ERMainyNoSol);
  return ERMainyNoSol;
}
