// A real as a fraction: continued-fraction convergents of |x|, then the smallest denominator on
// the last step that still meets the tolerance.
#include "decimal/convert.h"

namespace {

// Partial quotients of a fifteen-digit value run out well before this; it only bounds the loop
// for records that are not normalised.
constexpr int MaxTerms = 128;
constexpr int MinTolExp = -499;

// Arithmetic of one approximation: every result is rounded to user precision when asked, and the
// codes of all steps combine.
struct Steps {
  bool user;
  Errors code = ERNone;

  void settle(Errors e, zqreal *r) { code = MaxErr(code, user ? fNorm_L(e, r) : e); }
  void mul(const zqreal *a, const zqreal *b, zqreal *r) { settle(fimul(a, b, r), r); }
  void add(const zqreal *a, const zqreal *b, zqreal *r) { settle(firadd(a, b, r), r); }
  void sub(const zqreal *a, const zqreal *b, zqreal *r) { settle(firadd(a, b, r, true), r); }
  void div(const zqreal *a, const zqreal *b, zqreal *r) { settle(fidiv(a, b, r), r); }

  // r = p - m q.
  void lessMultiple(const zqreal *p, const zqreal *m, const zqreal *q, zqreal *r) {
    zqreal t{};
    mul(m, q, &t);
    sub(p, &t, r);
  }
  // r = X - p / q.
  void error(const zqreal *X, const zqreal *p, const zqreal *q, zqreal *r) {
    zqreal t{};
    div(p, q, &t);
    sub(X, &t, r);
  }
};

// The tolerance as a magnitude: 1 or more is a count of significant digits of x.
zqreal tolerance(const zqreal *x, const zqreal *tol) {
  zqreal t = *tol;
  if (zqIsNeg(&t)) t.kind = ZQKindPos;
  if (fLE(&ZQ_1, &t)) {
    const int64_t e = int64_t(x->exp) + 1 - fZQToInt(&t);
    t = ZQ_1;
    t.exp = int32_t(e < MinTolExp ? MinTolExp : e);
  }
  if (!zqIsZero(&t) && t.exp < MinTolExp) t.exp = MinTolExp;
  return t;
}

Errors approximate(const zqreal *xp, const zqreal *tolp, zqreal *whole, zqreal *num, zqreal *den, bool user) {
  const zqreal x = *xp;
  if (x.exp <= -12) {
    if (whole) *whole = ZQ_0;
    *num = x;
    *den = ZQ_1;
    return ERNone;
  }
  if (zqIsNaN(&x) || !zqIsFinite(tolp)) {
    if (whole) *whole = ZQ_NaN;
    *num = ZQ_NaN;
    *den = ZQ_NaN;
    return ERNone;
  }
  if (zqIsInf(&x)) {
    if (!whole) {
      *num = zqIsNeg(&x) ? ZQ_N1 : ZQ_1;
      *den = ZQ_0;
      return ERNone;
    }
    *whole = x;
  }
  if (!zqIsFinite(&x) || x.exp > 14 || fiInteger(&x)) {
    // An integer is its own numerator: x = 0 + x / 1.
    if (whole && zqIsFinite(&x)) *whole = ZQ_0;
    *num = x;
    *den = ZQ_1;
    return ERNone;
  }
  const zqreal tol = tolerance(&x, tolp);
  const bool exact = zqIsZero(&tol);
  Steps s{user};
  zqreal X{};
  fiabs2(&x, &X);

  // Convergents h1/k1, with the previous one h2/k2.
  zqreal y0 = X, y1 = ZQ_1, a = ZQ_0, rem{}, err{}, t{};
  zqreal h1 = ZQ_1, h2 = ZQ_0, k1 = ZQ_0, k2 = ZQ_1;
  for (int i = 0; i < MaxTerms; ++i) {
    fdivmod(&y0, &y1, &a, &rem);
    zqreal h{}, k{};
    s.mul(&a, &h1, &t);
    s.add(&t, &h2, &h);
    s.mul(&a, &k1, &t);
    s.add(&t, &k2, &k);
    h2 = h1;
    h1 = h;
    k2 = k1;
    k1 = k;
    y0 = y1;
    y1 = rem;
    s.error(&X, &h1, &k1, &err);
    if (!exact && fMLT(&err, &tol)) break;
    if (rem.kind == ZQKindPos && zqIsZero(&rem)) break;
  }

  // Semiconvergents (h1 - m h2) / (k1 - m k2) for m from 0 to a: the error grows with m; find
  // the largest m that still meets the tolerance.
  zqreal lo = ZQ_0;
  if (!exact && (a.kind != ZQKindPos || fLT(&ZQ_1, &a))) {
    zqreal hi = a, gap{}, mid{}, hm{}, km{}, errm{};
    for (s.sub(&hi, &lo, &gap); fLT(&ZQ_1, &gap); s.sub(&hi, &lo, &gap)) {
      s.add(&lo, &hi, &t);
      s.mul(&t, &ZQ_5, &mid);
      if (!zqIsZero(&mid)) --mid.exp;
      fiIP(&mid, &mid);
      // Ends beyond twelve digits can have a midpoint that rounds back to one of them: the search
      // can go no finer, and lo still meets the tolerance.
      if (fEQ(&mid, &lo) || fEQ(&mid, &hi)) break;
      s.lessMultiple(&h1, &mid, &h2, &hm);
      s.lessMultiple(&k1, &mid, &k2, &km);
      s.error(&X, &hm, &km, &errm);
      if (fMLT(&errm, &tol)) {
        lo = mid;
      } else {
        hi = mid;
      }
    }
  }
  zqreal h{}, k{};
  s.lessMultiple(&h1, &lo, &h2, &h);
  s.lessMultiple(&k1, &lo, &k2, &k);

  zqreal w = ZQ_0;
  if (whole) {
    zqreal r{};
    fdivmod(&h, &k, &w, &r);
    h = r;
    if (user) {
      fNorm_L(ERInexact, &w);
      fNorm_L(ERInexact, &h);
    }
  }
  if (zqIsNeg(&x)) {
    fichs2(&h, &h);
    fichs2(&w, &w);
  }
  if (whole) *whole = w;
  *num = h;
  *den = k;
  return s.code;
}

}  // namespace

Errors fToFract_L(const zqreal *x, const zqreal *tol, zqreal *whole, zqreal *num, zqreal *den) {
  return approximate(x, tol, whole, num, den, true);
}

Errors fToFract(const zqreal *x, const zqreal *tol, zqreal *whole, zqreal *num, zqreal *den) {
  return approximate(x, tol, whole, num, den, false);
}
