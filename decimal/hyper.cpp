// Hyperbolic functions and their inverses, built on the exponential and ln(1 + x).
#include "decimal/trans_internal.h"
#include "decimal/transcendental.h"

using namespace trans;

Errors fisincosh(const zqreal *xin, zqreal *s, zqreal *c) {
  const zqreal x = *xin;
  if (zqIsNaN(&x) || x.kind == ZQKindPInf) {
    if (s) *s = x;
    if (c) *c = x;
    return ERNone;
  }
  if (x.kind == ZQKindNInf) {
    if (s) *s = ZQ_NInf;
    if (c) *c = ZQ_PInf;
    return ERNone;
  }
  // With E = e^a and M = e^a - 1: sinh a = M (1/E + 1) / 2, cosh a = 1/E + sinh a.
  const zqreal a = Magnitude(x);
  zqreal big = ZQ_0, m = ZQ_0, b = ZQ_0, sh = ZQ_0, ch = ZQ_0;
  fexpm(&a, &big, &m);
  fdiv(&ZQ_1, &big, &b);
  fradd(&b, &ZQ_1, &sh);
  fmul(&m, &sh, &sh);
  fdiv2(&sh, &sh);
  fradd(&b, &sh, &ch);
  if (zqIsNeg(&x)) sh = Negated(sh);
  if (s) PutComputed(s, sh);
  if (c) PutComputed(c, ch);
  return ERInexact;
}

Errors fitanh(const zqreal *x, zqreal *r) {
  if (zqIsNaN(x)) {
    *r = *x;
    return ERNone;
  }
  if (zqIsInf(x)) {
    *r = x->kind == ZQKindPInf ? ZQ_1 : ZQ_N1;
    return ERNone;
  }
  zqreal s = ZQ_0, c = ZQ_0;
  fisincosh(x, &s, &c);
  fdiv(&s, &c, &s);
  PutComputed(r, s);
  return ERInexact;
}

Errors fiasinh(const zqreal *xin, zqreal *r) {
  const zqreal x = *xin;
  if (!zqIsFinite(&x)) {
    *r = x;
    return ERNone;
  }
  // asinh |x| = ln(1 + t), t = x^2 / (sqrt(x^2 + 1) + 1) + |x|.
  zqreal sq = ZQ_0, t = ZQ_0, a = Magnitude(x);
  fimul(&x, &x, &sq);
  firadd(&sq, &ZQ_1, &t);
  fisqrt(&t, &t);
  firadd(&t, &ZQ_1, &t);
  fidiv(&sq, &t, &t);
  firadd(&t, &a, &t);
  Errors e = filnp1(&t, &t);
  if (zqIsNeg(&x)) t = Negated(t);
  PutComputed(r, t);
  return e;
}

Errors fiacosh(const zqreal *xin, zqreal *r) {
  const zqreal x = *xin;
  if (zqIsNaN(&x) || x.kind == ZQKindPInf) {
    *r = x;
    return ERNone;
  }
  if (fLT(&x, &ZQ_1)) {
    *r = ZQ_NaN;
    return ERooBounds;
  }
  // acosh x = ln(1 + t), t = sqrt((x + 1)(x - 1)) + (x - 1).
  zqreal p = ZQ_0, m = ZQ_0, t = ZQ_0;
  firadd(&x, &ZQ_1, &p);
  firadd(&x, &ZQ_1, &m, true);
  fimul(&p, &m, &t);
  fisqrt(&t, &t);
  firadd(&t, &m, &t);
  return filnp1(&t, r);
}

Errors fiatanh(const zqreal *xin, zqreal *r) {
  const zqreal x = *xin;
  if (zqIsNaN(&x)) {
    *r = x;
    return ERNone;
  }
  const zqreal a = Magnitude(x);
  if (fLT(&ZQ_1, &a) || zqIsInf(&x)) {
    *r = ZQ_NaN;
    return ERooBounds;
  }
  if (fEQ(&a, &ZQ_1)) {
    *r = zqIsNeg(&x) ? ZQ_NInf : ZQ_PInf;
    return ERInfiniteResult;
  }
  // atanh |x| = ln(1 + t) / 2, t = 2|x| / (1 - |x|).
  zqreal d = ZQ_0, t = ZQ_0;
  firadd(&ZQ_1, &a, &d, true);
  fimul2(&a, &t);
  fidiv(&t, &d, &t);
  Errors e = filnp1(&t, &t);
  fidiv2(&t, &t);
  if (zqIsNeg(&x)) t = Negated(t);
  PutComputed(r, t);
  return e;
}
