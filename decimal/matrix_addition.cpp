// Element-wise sums and differences of two matrices, and of a matrix and a real or complex number.
#include "decimal/matrix.h"
#include "decimal/matrix_util.h"
#include "decimal/packed.h"

using namespace matx;

namespace {

// The dimension counts must agree too, so a vector and a one-row matrix of the same length are
// refused. One complex operand is enough to make the result complex.
Errors AddMatrices(const TZQMatrice *a, const TZQMatrice *b, TZQMatrice **out, bool sub) {
  if (a->dims != b->dims || a->rows != b->rows || a->cols != b->cols) return ERInvalidDimention;
  bool complex = a->IsComplex() || b->IsComplex();
  bool allocated;
  Errors e = PrepareOut(out, a->dims, a->rows, a->cols, complex, &allocated);
  if (e) return e;
  TZQMatrice *r = *out;
  for (long i = a->Count() - 1; i >= 0; --i) {
    ZQ_Complex x, y;
    a->get(i, &x);
    b->get(i, &y);
    // A real operand arrives from get with a zero imaginary part, so mixed pairs need no case of
    // their own: 2 plus (3, 4) gives (5, 4).
    if (complex) {
      if (sub)
        csub(&x, &y, &x);
      else
        cadd(&x, &y, &x);
      r->put(i, &x);
    } else {
      // The code of the addition is handed to fNorm_L along with the sum, and the code that comes
      // back is dropped. The result is real here, so one packed word is the whole element.
      fNorm_L(firadd(&x.re, &y.re, &x.re, sub), &x.re);
      *r->putpc(i) = fPack(&x.re);
    }
  }
  return ERNone;
}

// e + r, e - r, or r - e by the flags, rounded to 12 digits.
void AddReal(const zqreal *e, const zqreal *r, bool sub, bool rev, zqreal *out) {
  // rev matters only together with sub. With e = 2 and r = 5, sub alone gives -3, sub with rev
  // gives 3, and rev alone still gives 7.
  Errors code = rev && sub ? firadd(r, e, out, true) : firadd(e, r, out, sub);
  fNorm_L(code, out);
}

}  // namespace

Errors MatAdd(const TZQMatrice *a, const TZQMatrice *b, TZQMatrice **out) { return AddMatrices(a, b, out, false); }

Errors MatSub(const TZQMatrice *a, const TZQMatrice *b, TZQMatrice **out) { return AddMatrices(a, b, out, true); }

Errors MatAddR(const TZQMatrice *m, const zqreal *r, TZQMatrice **out, bool sub, bool rev) {
  bool allocated;
  Errors e = PrepareOut(out, m->dims, m->rows, m->cols, m->IsComplex(), &allocated);
  if (e) return e;
  // Only r - (a + bi) = (r - a) - bi changes the imaginary part; the other two forms leave it
  // alone.
  bool negateIm = sub && rev;
  for (long i = m->Count() - 1; i >= 0; --i) {
    ZQ_Complex x;
    m->get(i, &x);
    AddReal(&x.re, r, sub, rev, &x.re);
    if (negateIm) fichs2(&x.im, &x.im);
    (*out)->put(i, &x);
  }
  return ERNone;
}

Errors MatAddC(const TZQMatrice *m, const ZQ_Complex *z, TZQMatrice **out, bool sub, bool rev) {
  // With a zero imaginary part the result takes the complexness of m, so a supplied result for a
  // real m must be real here, but complex on the path below.
  if (IsZero(&z->im)) return MatAddR(m, &z->re, out, sub, rev);
  bool allocated;
  Errors e = PrepareOut(out, m->dims, m->rows, m->cols, true, &allocated);
  if (e) return e;
  bool complex = m->IsComplex();
  for (long i = m->Count() - 1; i >= 0; --i) {
    ZQ_Complex x;
    m->get(i, &x);
    if (complex) {
      if (!sub)
        cadd(&x, z, &x);
      else if (rev)
        csub(z, &x, &x);
      else
        csub(&x, z, &x);
    } else {
      // A real element has no imaginary part, so the result takes that of z, negated only for e -
      // z. With e = 2 and z = 3 + 4i, e - z is -1 - 4i and z - e is 1 + 4i.
      AddReal(&x.re, &z->re, sub, rev, &x.re);
      x.im = z->im;
      if (sub && !rev) fichs2(&x.im, &x.im);
    }
    (*out)->put(i, &x);
  }
  return ERNone;
}
