// Helpers shared by the complex routines.
#pragma once

#include "decimal/complex.h"

namespace cplx {

inline constexpr zqreal ZQ_0p7 = ZQLit("0.7");

// Both parts zero.
inline bool IsZero(const ZQ_Complex *z) {
  return zqIsFinite(&z->re) && zqIsZero(&z->re) && zqIsFinite(&z->im) && zqIsZero(&z->im);
}

// A real: the imaginary part is a finite zero.
inline bool IsReal(const ZQ_Complex *z) { return zqIsFinite(&z->im) && zqIsZero(&z->im); }

inline bool HasNaN(const ZQ_Complex *z) { return zqIsNaN(&z->re) || zqIsNaN(&z->im); }

// Half and quarter turn of the angle mode: pi, 180 or 200, and pi/2, 90 or 100.
inline const zqreal *HalfTurn(TAngleMode m) { return m == AngleDegrees ? &ZQ_180 : m == AngleGrads ? &ZQ_200 : &ZQ_PI; }
inline const zqreal *QuarterTurn(TAngleMode m) {
  return m == AngleDegrees ? &ZQ_90 : m == AngleGrads ? &ZQ_100 : &ZQ_PIdiv2;
}

// Writes a computed value into an output record, which keeps its reference count.
inline void Put(zqreal *r, const zqreal &v) {
  uint16_t count = r->refCount;
  *r = v;
  r->refCount = count;
}

inline void Set(ZQ_Complex *r, const zqreal &re, const zqreal &im) {
  Put(&r->re, re);
  Put(&r->im, im);
}

// x^2 + y^2.
inline Errors SumOfSquares(const zqreal *x, const zqreal *y, zqreal *r) {
  zqreal x2 = ZQ_0, y2 = ZQ_0;
  Errors e = fimul(x, x, &x2);
  e = MaxErr(e, fimul(y, y, &y2));
  return MaxErr(e, firadd(&x2, &y2, r));
}

// (Im, -Re): multiplies by -i. The hyperbolic functions are the trigonometric ones of iz turned back.
inline void MulMinusI(const ZQ_Complex *q, ZQ_Complex *r) {
  zqreal re = q->im, im;
  fichs2(&q->re, &im);
  Set(r, re, im);
}

// (-y, x): multiplies by i.
inline ZQ_Complex MulI(const ZQ_Complex *z) {
  ZQ_Complex q;
  fichs2(&z->im, &q.re);
  q.im = z->re;
  return q;
}

}  // namespace cplx
