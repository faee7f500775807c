// Complex exponentials and logarithms.
#include "decimal/complex.h"
#include "decimal/complex_internal.h"

using namespace cplx;

namespace {

// r = e^x (cos y, sin y) with the angle y in mode m.
void ExpPolar(const zqreal *x, const zqreal *y, ZQ_Complex *r, TAngleMode m) {
  zqreal e{}, c{}, s{};
  fiexpm(x, &e, nullptr);
  fitrig(y, &c, TrigCos, m);
  fitrig(y, &s, TrigSin, m);
  fimul(&e, &c, &c);
  fimul(&e, &s, &s);
  Set(r, c, s);
}

}  // namespace

Errors cExp(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m) {
  ExpPolar(&z->re, &z->im, r, m);
  return ERNone;
}

Errors cALog(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m) {
  zqreal x{}, y{};
  fimul(&z->re, &ZQ_ln10, &x);
  fimul(&z->im, &ZQ_ln10, &y);
  ExpPolar(&x, &y, r, m);
  return ERNone;
}

Errors lpn1(const zqreal *x, const zqreal *y, zqreal *a) {
  zqreal xp1{}, xm1{}, y2{}, s{};
  Errors e = firadd(x, &ZQ_1, &xp1);
  e = MaxErr(e, firadd(x, &ZQ_1, &xm1, true));
  e = MaxErr(e, fimul(&xp1, &xm1, &s));
  e = MaxErr(e, fimul(y, y, &y2));
  e = MaxErr(e, firadd(&s, &y2, &s));
  return MaxErr(e, filnp1(&s, a));
}

Errors relncomp(const ZQ_Complex *z, zqreal *a) {
  const zqreal *x = &z->re, *y = &z->im;
  const zqreal *big = fMLE(y, x) ? x : y;
  const zqreal *small = big == x ? y : x;
  zqreal l{};
  Errors e;
  if (fMLE(&ZQ_0p7, big)) {
    e = lpn1(big, small, &l);
  } else {
    e = SumOfSquares(x, y, &l);
    e = MaxErr(e, filn(&l, &l));
  }
  return MaxErr(e, fidiv2(&l, a));
}

Errors cLn(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m) {
  if (IsZero(z)) {
    Set(r, ZQ_NInf, ZQ_0);
    return ERLnZero;
  }
  const zqreal *x = &z->re, *y = &z->im;
  // ln |z| = ln(x^2 + y^2) / 2; near the unit circle the sum is formed as 1 + (t + 1)(t - 1) + ...
  // so that ln(1 + s) keeps the digits that would cancel.
  zqreal l{}, theta{};
  if (fMLE(&ZQ_0p7, x)) {
    lpn1(x, y, &l);
  } else if (fMLE(&ZQ_0p7, y)) {
    lpn1(y, x, &l);
  } else {
    SumOfSquares(x, y, &l);
    filn(&l, &l);
  }
  Errors e = fidiv2(&l, &l);
  cArg(z, &theta, m);
  Set(r, l, theta);
  return e;
}

Errors cLog(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m) {
  Errors e = cLn(z, r, m);
  if (e > ERInexact) return e;
  return MaxErr(e, cdivr(r, &ZQ_ln10, r));
}
