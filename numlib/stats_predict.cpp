// Predictions of the linearisable, logistic and sinusoidal models.
#include "numlib/stats_predict.h"

#include "numlib/stats_internal.h"

using namespace statx;

namespace {

// Stores the rounded value, or returns the failing code with the output left not-a-number.
Errors Finish(Errors err, const zqreal &v, zqreal *out, bool round = true) {
  // Codes up to ERInexact count as usable results; larger ones stop the calculation. The caller
  // must have set out to not-a-number already, since a failure leaves it untouched.
  if (err > ERInexact) return err;
  *out = v;
  return round ? fNorm_L(err, out) : err;
}

// Merges the code of fpow into err, so one test by the caller covers this step and those before
// it.
zqreal Power(const zqreal &x, const zqreal &y, Errors &err) {
  zqreal r = ZQ_0;
  err = MaxErr(err, fpow(&x, &y, &r, PowSpecialValues));
  return r;
}

zqreal Sine(const zqreal &x, TAngleMode angle, Errors &err) {
  zqreal r = ZQ_0;
  err = MaxErr(err, fitrig(&x, &r, TrigSin, angle));
  return r;
}

}  // namespace

// Each case checks its logarithm, exponential, power or quotient before using the value, so a
// failure there returns with y still not-a-number.
Errors sPredictY(STRegMode mode, const zqreal *m, const zqreal *b, const zqreal *x, zqreal *y) {
  *y = ZQ_NaN;
  Errors err = ERNone;
  zqreal v = ZQ_NaN;
  switch (mode) {
    case RegLinear:
    case RegMedMed:
      v = Add(Mul(*m, *x, err), *b, err);
      break;
    case RegLogarithmic: {
      const zqreal l = Ln(*x, err);
      if (err > ERInexact) return err;
      v = Add(Mul(*m, l, err), *b, err);
      break;
    }
    case RegExponential: {
      const zqreal e = Exp(Mul(*m, *x, err), err);
      if (err > ERInexact) return err;
      v = Mul(*b, e, err);
      break;
    }
    case RegPower:
    case RegExponent: {
      // Both models are b times a power and differ in which operand is the base: with m = 3 and x
      // = 2, RegPower takes 2^3 = 8 and RegExponent 3^2 = 9.
      const zqreal p = mode == RegPower ? Power(*x, *m, err) : Power(*m, *x, err);
      if (err > ERInexact) return err;
      v = Mul(*b, p, err);
      break;
    }
    case RegInverse: {
      const zqreal q = Div(*m, *x, err);
      if (err > ERInexact) return err;
      v = Add(q, *b, err);
      break;
    }
    default:
      return ERInvalidInput;
  }
  return Finish(err, v, y);
}

// Undoes the formulas of sPredictY: b is removed first, by subtraction or division, and then the
// rest is inverted for x.
Errors sPredictX(STRegMode mode, const zqreal *m, const zqreal *b, const zqreal *y, zqreal *x) {
  *x = ZQ_NaN;
  Errors err = ERNone;
  zqreal v = ZQ_NaN;
  switch (mode) {
    case RegLinear:
    case RegMedMed:
      v = Div(Sub(*y, *b, err), *m, err);
      break;
    case RegLogarithmic: {
      const zqreal q = Div(Sub(*y, *b, err), *m, err);
      if (err > ERInexact) return err;
      v = Exp(q, err);
      break;
    }
    case RegExponential:
    case RegExponent: {
      const zqreal l = Ln(Div(*y, *b, err), err);
      if (err > ERInexact) return err;
      // ln(y/b) equals m*x for RegExponential and x*ln(m) for RegExponent, hence the two divisors.
      // For RegExponent with b = 2, m = 3 and y = 18, ln 9 / ln 3 gives 2.
      const zqreal d = mode == RegExponential ? *m : Ln(*m, err);
      if (err > ERInexact) return err;
      v = Div(l, d, err);
      break;
    }
    case RegPower: {
      const zqreal q = Div(*y, *b, err);
      if (err > ERInexact) return err;
      // The m-th root undoes x^m: b = 2, m = 3 and y = 16 leave the cube root of 8, which is 2.
      err = MaxErr(err, finthroot(&q, m, &v));
      break;
    }
    case RegInverse:
      return Finish(err, Div(*m, Sub(*y, *b, err), err), x, false);
    default:
      return ERInvalidInput;
  }
  return Finish(err, v, x);
}

Errors sPredictYLogistic(const zqreal *coefs, const zqreal *x, zqreal *y) {
  *y = ZQ_NaN;
  Errors err = ERNone;
  const zqreal e = Exp(Neg(Mul(coefs[2], *x, err)), err);
  if (err > ERInexact) return err;
  return Finish(err, Div(coefs[0], Add(ZQ_1, Mul(coefs[1], e, err), err), err), y);
}

Errors sPredictXLogistic(const zqreal *coefs, const zqreal *y, zqreal *x) {
  *x = ZQ_NaN;
  Errors err = ERNone;
  // q stands for e^(-b*x) and must be positive to have a real logarithm. With L = 10 and a = 4, y
  // = 2 gives (5 - 1)/4 = 1 and so x = 0, while y = 20 gives -0.125.
  const zqreal q = Div(Sub(Div(coefs[0], *y, err), ZQ_1, err), coefs[1], err);
  if (err > ERInexact) return err;
  const zqreal l = Ln(q, err);
  if (err > ERInexact) return err;
  return Finish(err, Neg(Div(l, coefs[2], err)), x);
}

Errors sPredictYTrig(const zqreal *coefs, const zqreal *x, zqreal *y, TAngleMode angle) {
  *y = ZQ_NaN;
  Errors err = ERNone;
  const zqreal s = Sine(Add(Mul(coefs[1], *x, err), coefs[2], err), angle, err);
  if (err > ERInexact) return err;
  return Finish(err, Add(Mul(coefs[0], s, err), coefs[3], err), y);
}

Errors sPredictXTrig(const zqreal *coefs, const zqreal *y, zqreal *x, TAngleMode angle) {
  *x = ZQ_NaN;
  Errors err = ERNone;
  const zqreal q = Div(Sub(*y, coefs[3], err), coefs[0], err);
  if (err > ERInexact) return err;
  zqreal angleValue = ZQ_0;
  // A real arcsine needs q from -1 to 1, that is y within |a| of d: for a = 3 and d = 5, y from 2
  // to 8. The result is the whole angle b*x + c, which the last step solves for x.
  err = MaxErr(err, fiatrig(&q, &angleValue, TrigSin, angle));
  if (err > ERInexact) return err;
  return Finish(err, Div(Sub(angleValue, coefs[2], err), coefs[1], err), x);
}
