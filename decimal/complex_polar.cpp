// Modulus, argument and the polar form of complex numbers.
#include "decimal/complex.h"
#include "decimal/complex_internal.h"
#include "decimal/constants.h"
#include "decimal/convert.h"

using namespace cplx;

Errors cAbs(const ZQ_Complex *z, zqreal *a) {
  zqreal s = ZQ_0;
  Errors e = SumOfSquares(&z->re, &z->im, &s);
  return MaxErr(e, fisqrt(&s, a));
}

Errors cArg(const ZQ_Complex *z, zqreal *a, TAngleMode m) {
  const zqreal *x = &z->re, *y = &z->im;
  if (HasNaN(z)) {
    *a = ZQ_NaN;
    return ERNone;
  }
  if (IsZero(z)) {
    *a = ZQ_0;
    return ERNone;
  }
  // The acute angle from the ratio of the smaller part to the larger, so the ratio stays below 1.
  zqreal t = ZQ_0, theta = ZQ_0;
  Errors e;
  TTrigOp op;
  if (fMLE(y, x)) {
    e = fidiv(y, x, &t);
    op = TrigTan;
  } else {
    e = fidiv(x, y, &t);
    op = TrigCot;
  }
  if (e >= 2) {
    Put(a, t);
    return e;
  }
  fiabs2(&t, &t);
  e = MaxErr(e, fiatrig(&t, &theta, op, m));
  if (zqIsNeg(x)) e = MaxErr(e, firadd(HalfTurn(m), &theta, &theta, true));
  if (zqIsNeg(y)) fichs2(&theta, &theta);
  Put(a, theta);
  return e;
}

Errors cComplexInPolar(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m) {
  zqreal theta = ZQ_0, rho = ZQ_0;
  if (cArg(z, &theta, m) >= 2) {
    Set(r, ZQ_0, ZQ_0);
    return ERNone;
  }
  cAbs(z, &rho);
  Set(r, rho, theta);
  return ERNone;
}

namespace {

// Whether an angle in radians is, to 12 digits, a whole number n of quarter turns.
bool QuarterTurns(const zqreal *angle, long &n) {
  zqreal q{}, k{}, back{}, typed = *angle;
  fidiv(angle, &ZQ_PIdiv2, &q);
  firnd(&q, 0, &k);
  if (!fZQToInt(&k, n)) return false;
  fimul(&k, &ZQ_PIdiv2, &back);
  fNorm_L(ERNone, &back);
  fNorm_L(ERNone, &typed);
  return fEQ(&back, &typed);
}

}  // namespace

Errors cRealToComplexPolar(const zqreal *modulus, const zqreal *angle, ZQ_Complex *r, TAngleMode m) {
  if (angle->type & ZQTypeDegree) m = AngleDegrees;
  zqreal c = ZQ_0, s = ZQ_0;
  fitrig(angle, &c, TrigCos, m);
  fitrig(angle, &s, TrigSin, m);
  // An angle that is the 12-digit value of a multiple of a quarter turn stands for that multiple:
  // its point lies on the axis (2∡π is -2), not a rounding of pi away from it below the axis,
  // whose angle would show as -pi. Degrees and grads are exact already.
  long turns = 0;
  if (m == AngleRadians && !zqIsZero(angle) && QuarterTurns(angle, turns)) {
    const long quarter = ((turns % 4) + 4) % 4;
    c = quarter == 0 ? ZQ_1 : quarter == 2 ? ZQ_N1 : ZQ_0;
    s = quarter == 1 ? ZQ_1 : quarter == 3 ? ZQ_N1 : ZQ_0;
  }
  fimul(modulus, &c, &c);
  fimul(modulus, &s, &s);
  Set(r, c, s);
  return ERNone;
}
