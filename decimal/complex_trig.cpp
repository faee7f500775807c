// Complex trigonometric and hyperbolic functions. The hyperbolic ones are the trigonometric ones of
// iz turned back by -i.
#include "decimal/complex.h"
#include "decimal/complex_internal.h"

using namespace cplx;

namespace {

struct Parts {
  zqreal sx{}, cx{};  // sine and cosine of the real part, in the angle mode
  zqreal sh{}, ch{};  // hyperbolic sine and cosine of the imaginary part
};

Parts Split(const ZQ_Complex *z, TAngleMode m) {
  Parts p;
  fitrig(&z->re, &p.sx, TrigSin, m);
  fitrig(&z->re, &p.cx, TrigCos, m);
  fisincosh(&z->im, &p.sh, &p.ch);
  return p;
}

}  // namespace

Errors cSin(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m) {
  Parts p = Split(z, m);
  fimul(&p.sx, &p.ch, &p.sx);
  fimul(&p.cx, &p.sh, &p.cx);
  Set(r, p.sx, p.cx);
  return ERNone;
}

Errors cCos(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m) {
  Parts p = Split(z, m);
  fimul(&p.cx, &p.ch, &p.cx);
  fimul(&p.sx, &p.sh, &p.sx);
  fichs2(&p.sx, &p.sx);
  Set(r, p.cx, p.sx);
  return ERNone;
}

Errors cTan(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m, bool tangent) {
  Parts p = Split(z, m);
  // tan z = (sin x cos x, sinh y cosh y) / (sinh^2 y + cos^2 x).
  zqreal d{};
  SumOfSquares(&p.sh, &p.cx, &d);
  if (zqIsFinite(&d) && zqIsZero(&d)) {
    // A real z at an odd multiple of the quarter turn: the cotangent is zero; the tangent is the
    // pole, where the quotient above would be 0/0. It is reported as the division by zero it is,
    // with the real tangent's infinity.
    if (!tangent) {
      Set(r, ZQ_0, ZQ_0);
      return ERNone;
    }
    zqreal t{};
    fitrig(&z->re, &t, TrigTan, m);
    Set(r, t, ZQ_0);
    return ERDivZ;
  }
  ZQ_Complex q{};
  fimul(&p.sx, &p.cx, &q.re);
  fimul(&p.sh, &p.ch, &q.im);
  Errors e = cdivr(&q, &d, &q);
  if (tangent) {
    Set(r, q.re, q.im);
    return e;
  }
  return crdiv(&ZQ_1, &q, r);
}

Errors cSinh(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m) {
  ZQ_Complex q = MulI(z);
  cSin(&q, &q, m);
  MulMinusI(&q, r);
  return ERNone;
}

Errors cCosh(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m) {
  ZQ_Complex q = MulI(z);
  return cCos(&q, r, m);
}

Errors cTanh(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m) {
  ZQ_Complex q = MulI(z);
  Errors e = cTan(&q, &q, m, true);
  MulMinusI(&q, r);
  return e;
}
