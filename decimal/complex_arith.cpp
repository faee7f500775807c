// Complex arithmetic: the four operations, division by and of a real, the reciprocal, equality.
#include "decimal/complex.h"
#include "decimal/complex_internal.h"

using namespace cplx;

Errors cadd(const ZQ_Complex *z, const ZQ_Complex *w, ZQ_Complex *r) {
  zqreal re = ZQ_0, im = ZQ_0;
  Errors e = firadd(&z->re, &w->re, &re);
  e = MaxErr(e, firadd(&z->im, &w->im, &im));
  // Both parts are complete in locals before r is written, here and in the other operations, so r
  // may be the same record as an operand.
  Set(r, re, im);
  return e;
}

Errors csub(const ZQ_Complex *z, const ZQ_Complex *w, ZQ_Complex *r) {
  zqreal re = ZQ_0, im = ZQ_0;
  // The last argument makes firadd subtract its second operand from its first.
  Errors e = firadd(&z->re, &w->re, &re, true);
  e = MaxErr(e, firadd(&z->im, &w->im, &im, true));
  Set(r, re, im);
  return e;
}

// Four products, then a difference and a sum: (1 + 2i)(3 + 4i) has xu = 3, yv = 8, yu = 6 and xv =
// 4, giving -5 + 10i.
Errors cmul(const ZQ_Complex *z, const ZQ_Complex *w, ZQ_Complex *r) {
  zqreal xu = ZQ_0, yv = ZQ_0, yu = ZQ_0, xv = ZQ_0, re = ZQ_0, im = ZQ_0;
  Errors e = fimul(&z->re, &w->re, &xu);
  e = MaxErr(e, fimul(&z->im, &w->im, &yv));
  e = MaxErr(e, fimul(&z->im, &w->re, &yu));
  e = MaxErr(e, fimul(&z->re, &w->im, &xv));
  e = MaxErr(e, firadd(&xu, &yv, &re, true));
  e = MaxErr(e, firadd(&yu, &xv, &im));
  Set(r, re, im);
  return e;
}

// Multiplies by the conjugate of w and divides by d = |w|^2. For (1 + 2i) / (3 + 4i), d is 25 and
// the parts are 11/25 and 2/25. A zero w has no test of its own; it reaches fidiv as a zero
// divisor.
Errors cdiv(const ZQ_Complex *z, const ZQ_Complex *w, ZQ_Complex *r) {
  zqreal d = ZQ_0, xu = ZQ_0, yv = ZQ_0, yu = ZQ_0, xv = ZQ_0, re = ZQ_0, im = ZQ_0;
  Errors e = SumOfSquares(&w->re, &w->im, &d);
  e = MaxErr(e, fimul(&z->re, &w->re, &xu));
  e = MaxErr(e, fimul(&z->im, &w->im, &yv));
  e = MaxErr(e, fimul(&z->im, &w->re, &yu));
  e = MaxErr(e, fimul(&z->re, &w->im, &xv));
  e = MaxErr(e, firadd(&xu, &yv, &re));
  e = MaxErr(e, firadd(&yu, &xv, &im, true));
  e = MaxErr(e, fidiv(&re, &d, &re));
  e = MaxErr(e, fidiv(&im, &d, &im));
  Set(r, re, im);
  return e;
}

Errors cdivr(const ZQ_Complex *z, const zqreal *a, ZQ_Complex *r) {
  zqreal re = ZQ_0, im = ZQ_0;
  Errors e = fidiv(&z->re, a, &re);
  e = MaxErr(e, fidiv(&z->im, a, &im));
  Set(r, re, im);
  return e;
}

// Forms a times the conjugate of z over |z|^2; the conjugate's minus sign is applied last, by
// fichs2. With a = 1 and z = 3 + 4i the result is 0.12 - 0.16i.
Errors crdiv(const zqreal *a, const ZQ_Complex *z, ZQ_Complex *r) {
  zqreal d = ZQ_0, re = ZQ_0, im = ZQ_0;
  Errors e = SumOfSquares(&z->re, &z->im, &d);
  e = MaxErr(e, fimul(a, &z->re, &re));
  e = MaxErr(e, fimul(a, &z->im, &im));
  e = MaxErr(e, fidiv(&re, &d, &re));
  e = MaxErr(e, fidiv(&im, &d, &im));
  fichs2(&im, &im);
  Set(r, re, im);
  return e;
}

// The same as crdiv with a = 1, without its two multiplications.
Errors cInv(const ZQ_Complex *z, ZQ_Complex *r) {
  zqreal d = ZQ_0, re = ZQ_0, im = ZQ_0;
  Errors e = SumOfSquares(&z->re, &z->im, &d);
  e = MaxErr(e, fidiv(&z->re, &d, &re));
  e = MaxErr(e, fidiv(&z->im, &d, &im));
  fichs2(&im, &im);
  Set(r, re, im);
  return e;
}

// As fEQ rejects NaN, a number with a NaN part is not even equal to itself.
bool cEQ(const ZQ_Complex *z, const ZQ_Complex *w) { return fEQ(&z->re, &w->re) && fEQ(&z->im, &w->im); }
