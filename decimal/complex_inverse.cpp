// Complex inverse trigonometric and hyperbolic functions.
//
// The inverse sine and cosine share one kernel that works with the half sum A of the distances from z
// to 1 and -1, and with B = x / A; the differences A - 1 and 1 - |B| are formed from sums of positive
// terms, so they keep their digits near the branch points. On the cuts themselves (real z beyond 1 in
// magnitude) a plus zero imaginary part is taken as coming from below when x is positive.
#include "decimal/complex.h"
#include "decimal/complex_internal.h"

using namespace cplx;

Errors cASinACos(const ZQ_Complex *z, ZQ_Complex *acos, ZQ_Complex *asin, TAngleMode m) {
  const zqreal *x = &z->re, *y = &z->im;
  zqreal ax{}, ap1{}, am1{}, y2{}, r{}, s{}, e1{}, f{}, am{}, amx{}, a{}, ap{}, absB{}, b{}, omB{}, t{}, root{};
  Errors e = fiabs2(x, &ax);
  e = MaxErr(e, firadd(&ax, &ZQ_1, &ap1));
  e = MaxErr(e, firadd(&ax, &ZQ_1, &am1, true));
  e = MaxErr(e, fimul(y, y, &y2));
  // R = |z + 1| and S = |z - 1|, both taken on |x|.
  e = MaxErr(e, SumOfSquares(&ap1, y, &r));
  e = MaxErr(e, fisqrt(&r, &r));
  e = MaxErr(e, SumOfSquares(&am1, y, &s));
  e = MaxErr(e, fisqrt(&s, &s));
  // e1 = R - (|x| + 1) = y^2 / (R + |x| + 1).
  e = MaxErr(e, firadd(&r, &ap1, &e1));
  e = MaxErr(e, fidiv(&y2, &e1, &e1));
  bool atLeastOne = !zqIsNeg(&am1);
  bool atMostOne = zqIsNeg(&am1) || zqIsZero(&am1);
  // A - 1 = (e1 + S - (1 - |x|)) / 2.
  if (atLeastOne) {
    e = MaxErr(e, firadd(&s, &am1, &f));
  } else {
    e = MaxErr(e, firadd(&s, &am1, &f, true));
    e = MaxErr(e, fidiv(&y2, &f, &f));
  }
  e = MaxErr(e, firadd(&e1, &f, &am));
  e = MaxErr(e, fidiv2(&am, &am));
  // A - |x| = (e1 + S - (|x| - 1)) / 2.
  if (atMostOne) {
    e = MaxErr(e, firadd(&s, &am1, &f, true));
  } else {
    e = MaxErr(e, firadd(&s, &am1, &f));
    e = MaxErr(e, fidiv(&y2, &f, &f));
  }
  e = MaxErr(e, firadd(&e1, &f, &amx));
  e = MaxErr(e, fidiv2(&amx, &amx));
  e = MaxErr(e, firadd(&ZQ_1, &am, &a));
  e = MaxErr(e, fidiv(x, &a, &b));
  e = MaxErr(e, fidiv(&ax, &a, &absB));
  e = MaxErr(e, fidiv(&amx, &a, &omB));
  // t = arccosh A = ln(1 + (A - 1) + sqrt((A - 1)(A + 1))).
  e = MaxErr(e, firadd(&a, &ZQ_1, &ap));
  e = MaxErr(e, fimul(&am, &ap, &t));
  e = MaxErr(e, fisqrt(&t, &t));
  e = MaxErr(e, firadd(&am, &t, &t));
  e = MaxErr(e, filnp1(&t, &t));
  bool yZero = zqIsFinite(y) && zqIsZero(y);
  if (zqIsNeg(y) || (yZero && !zqIsNeg(x))) fichs2(&t, &t);
  // Near |B| = 1 the angle comes from sqrt(1 - B^2) = sqrt((1 - |B|)(1 + |B|)) instead of from B.
  bool direct = fMLE(&absB, &ZQ_0p7);
  if (!direct) {
    e = MaxErr(e, firadd(&ZQ_1, &absB, &root));
    e = MaxErr(e, fimul(&omB, &root, &root));
    e = MaxErr(e, fisqrt(&root, &root));
  }
  if (asin) {
    zqreal re{};
    if (direct) {
      e = MaxErr(e, fiatrig(&b, &re, TrigSin, m));
    } else {
      e = MaxErr(e, fiatrig(&root, &re, TrigCos, m));
      if (zqIsNeg(x)) fichs2(&re, &re);
    }
    Set(asin, re, t);
  }
  if (acos) {
    zqreal re{}, im{};
    if (direct) {
      e = MaxErr(e, fiatrig(&b, &re, TrigCos, m));
    } else {
      e = MaxErr(e, fiatrig(&root, &re, TrigSin, m));
      if (zqIsNeg(&b)) e = MaxErr(e, firadd(HalfTurn(m), &re, &re, true));
    }
    fichs2(&t, &im);
    Set(acos, re, im);
  }
  return e;
}

Errors cASin(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m) {
  cASinACos(z, nullptr, r, m);
  return ERNone;
}

Errors cACos(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m) {
  cASinACos(z, r, nullptr, m);
  return ERNone;
}

Errors cASinh(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m) {
  ZQ_Complex q = MulI(z);
  cASinACos(&q, nullptr, &q, m);
  MulMinusI(&q, r);
  return ERNone;
}

Errors cACosh(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m) {
  // acosh z = +-i acos z, the sign chosen so that the real part is not negative.
  ZQ_Complex q{};
  cASinACos(z, &q, nullptr, m);
  zqreal re{}, im{};
  if (fLE(&q.im, &ZQ_0)) {
    fichs2(&q.im, &re);
    im = q.re;
  } else {
    re = q.im;
    fichs2(&q.re, &im);
  }
  Set(r, re, im);
  return ERNone;
}

Errors cATan(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m) {
  const zqreal *x = &z->re, *y = &z->im;
  zqreal ay{};
  fiabs2(y, &ay);
  bool xZero = zqIsFinite(x) && zqIsZero(x);
  if (xZero && fEQ(&ay, &ZQ_1)) {
    Set(r, ZQ_0, zqIsNeg(y) ? ZQ_NMax : ZQ_Max);
    return ERDivZ;
  }
  // Real part: half the argument of (1 - x^2 - y^2, 2x).
  ZQ_Complex q{};
  zqreal x2{}, y2{}, re{}, im{}, d{};
  fimul(x, x, &x2);
  fimul(y, y, &y2);
  firadd(&ZQ_1, &x2, &q.re, true);
  firadd(&q.re, &y2, &q.re, true);
  fimul2(x, &q.im);
  cArg(&q, &re, m);
  fidiv2(&re, &re);
  if (xZero && zqIsNeg(y)) fichs2(&re, &re);
  // Imaginary part: ln(1 + 4|y| / ((|y| - 1)^2 + x^2)) / 4 with the sign of y.
  firadd(&ay, &ZQ_1, &d, true);
  SumOfSquares(&d, x, &d);
  fimul(&ay, &ZQ_4, &im);
  fidiv(&im, &d, &im);
  filnp1(&im, &im);
  fimul(&im, &ZQ_p25, &im);
  if (zqIsNeg(y)) fichs2(&im, &im);
  Set(r, re, im);
  return ERNone;
}

Errors cATanh(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m) {
  ZQ_Complex q = MulI(z);
  Errors e = cATan(&q, &q, m);
  MulMinusI(&q, r);
  return e;
}

Errors cACot(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m) {
  if (IsZero(z)) {
    Set(r, *QuarterTurn(m), ZQ_0);
    return ERNone;
  }
  ZQ_Complex q{};
  Errors e = cInv(z, &q);
  if (e < 2) e = MaxErr(e, cATan(&q, &q, m));
  if (e >= 2) {
    Set(r, ZQ_0, ZQ_NInf_L);
    return ERInfiniteResult;
  }
  Set(r, q.re, q.im);
  return e;
}
