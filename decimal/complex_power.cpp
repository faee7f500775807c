// Complex powers and the square root.
#include "decimal/complex.h"
#include "decimal/complex_internal.h"

using namespace cplx;

namespace {

// z^w for a w with a non-zero imaginary part: e^(w ln z), the angle in radians.
void PowComplexExponent(const ZQ_Complex *z, const ZQ_Complex *w, ZQ_Complex *r) {
  const zqreal *u = &w->re, *v = &w->im;
  zqreal l = ZQ_0, theta = ZQ_0, p = ZQ_0, q = ZQ_0, t = ZQ_0;
  // With ln z = l + i theta, the exponent w ln z has real part p = u l - v theta and imaginary
  // part q = v l + u theta. For i to the i, l is 0 and theta pi/2, so p is -pi/2, q is 0 and the
  // result is about 0.2079.
  relncomp(z, &l);
  cArg(z, &theta, AngleRadians);
  fimul(u, &l, &p);
  fimul(v, &theta, &t);
  firadd(&p, &t, &p, true);
  fimul(v, &l, &q);
  fimul(u, &theta, &t);
  firadd(&q, &t, &q);
  ZQ_Complex e{p, q};
  cExp(&e, r, AngleRadians);
}

// z^u for a real u: modulus and angle, the angle in degrees so that rational powers of negative
// reals land exactly on the axes.
Errors PowRealExponent(const ZQ_Complex *z, const zqreal *u, ZQ_Complex *r) {
  zqreal rho = ZQ_0, theta = ZQ_0;
  if (IsReal(z)) {
    zqreal ax = ZQ_0;
    fiabs2(&z->re, &ax);
    // The modulus of a real base comes straight from fpow on |x|, without the logarithm used
    // below. On an error its value becomes the real part and the angle is never formed.
    Errors e = fpow(&ax, u, &rho, PowSpecialValues);
    if (e >= 2) {
      Set(r, rho, ZQ_0);
      return e;
    }
    // The sign of the base lives on in the angle: (-4)^0.5 has rho = 2 and theta = 180 * 0.5 = 90,
    // which gives 2i.
    theta = zqIsNeg(&z->re) ? ZQ_180 : ZQ_0;
  } else {
    // rho holds ln |z| first, then u ln |z|, and the modulus only after fiexpm.
    relncomp(z, &rho);
    fimul(u, &rho, &rho);
    fiexpm(&rho, &rho, nullptr);
    cArg(z, &theta, AngleDegrees);
  }
  fimul(u, &theta, &theta);
  cRealToComplexPolar(&rho, &theta, r, AngleDegrees);
  return ERInexact;
}

}  // namespace

Errors cpow(const ZQ_Complex *z, const ZQ_Complex *w, ZQ_Complex *r, TAngleMode m) {
  if (HasNaN(z) || HasNaN(w)) {
    Set(r, ZQ_NaN, ZQ_NaN);
    return ERNone;
  }
  const zqreal *x = &z->re, *y = &z->im, *u = &w->re;
  // Squares are multiplied out, with no logarithm or angle: 3 + 4i gives 9 - 16 = -7 and 12 + 12 =
  // 24. This and the reciprocal come before the zero test, so a zero base with exponent 2 or -1 is
  // handled here.
  if (IsReal(w) && fEQ(u, &ZQ_2)) {
    zqreal x2 = ZQ_0, y2 = ZQ_0, yx = ZQ_0, xy = ZQ_0;
    Errors e = fimul(x, x, &x2);
    e = MaxErr(e, fimul(y, y, &y2));
    e = MaxErr(e, fimul(y, x, &yx));
    e = MaxErr(e, fimul(x, y, &xy));
    e = MaxErr(e, firadd(&x2, &y2, &x2, true));
    e = MaxErr(e, firadd(&yx, &xy, &yx));
    Set(r, x2, yx);
    return e;
  }
  if (IsReal(w) && fEQ(u, &ZQ_N1)) return cInv(z, r);
  if (IsZero(z)) {
    // The real part of the exponent decides alone, so zero to the 1 + i is zero too.
    if (fLT(&ZQ_0, u)) {
      Set(r, ZQ_0, ZQ_0);
      return ERNone;
    }
    // Here u is not positive: a zero or non-real exponent is undefined, while a negative real one
    // is left for the division by zero below.
    if (IsZero(w) || !IsReal(w)) {
      Set(r, ZQ_NaN, ZQ_NaN);
      return ERUndefinedResult;
    }
    Set(r, ZQ_Max, ZQ_0);
    return ERDivZ;
  }
  if (!IsReal(w)) {
    PowComplexExponent(z, w, r);
    return ERNone;
  }
  return PowRealExponent(z, u, r);
}

Errors cpowr(const ZQ_Complex *z, const zqreal *a, ZQ_Complex *r, TAngleMode m) {
  ZQ_Complex w{*a, ZQ_0};
  return cpow(z, &w, r, m);
}

Errors crpow(const zqreal *a, const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m) {
  ZQ_Complex b{*a, ZQ_0};
  return cpow(&b, z, r, m);
}

Errors cpowinv(const ZQ_Complex *z, const ZQ_Complex *w, ZQ_Complex *r, TAngleMode m) {
  ZQ_Complex q{ZQ_0, ZQ_0};
  Errors e = crdiv(&ZQ_1, w, &q);
  // A failed reciprocal ends the routine with the quotient as its result; cpow never sees it.
  if (e >= 2) {
    Set(r, q.re, q.im);
    return e;
  }
  return MaxErr(e, cpow(z, &q, r, m));
}

Errors cSqrt(const ZQ_Complex *z, ZQ_Complex *r) {
  // A zero would make t zero and then y / 2t a division by zero.
  if (IsZero(z)) {
    *r = *z;
    return ERNone;
  }
  const zqreal *x = &z->re, *y = &z->im;
  // t = sqrt((|z| + |x|) / 2) is the larger part of the root; s = y / 2t the other.
  zqreal mod = ZQ_0, ax = ZQ_0, t = ZQ_0, s = ZQ_0;
  cAbs(z, &mod);
  fiabs2(x, &ax);
  // Adding |x| instead of x avoids cancellation when x is negative.
  firadd(&mod, &ax, &t);
  fidiv2(&t, &t);
  Errors et = fisqrt(&t, &t);
  fimul2(&t, &s);
  fNorm_L(fidiv(y, &s, &s), &s);
  if (!zqIsNeg(x)) {
    fNorm_L(et, &t);
    Set(r, t, s);
  } else {
    // For negative x the parts change places and t takes the sign of y, keeping the real part
    // non-negative. For -3 - 4i, t is 2 and s is -1, so the root is 1 - 2i.
    bool negative = zqIsNeg(&s);
    fiabs2(&s, &s);
    if (negative) fichs2(&t, &t);
    Set(r, s, t);
  }
  return ERNone;
}
