// Logistic regression y = L / (1 + a*e^(-b*x)).
//
// A one-dimensional search over the rate b, each rate defining the logistic curve through the first
// and the last point, gives starting values; a damped least-squares (Levenberg-Marquardt) refinement
// of (a, b, L) follows.
#include "decimal/matrix.h"
#include "decimal/packed.h"
#include "numlib/stats_descriptive.h"
#include "numlib/stats_internal.h"
#include "numlib/stats_regression.h"

using namespace statx;

namespace {

// 10^-11, the threshold of the refinement's determinants, and 10^-3, the damping's start factor.
constexpr zqreal Tiny = ZQLit("1E-11");
constexpr zqreal Damping = ZQLit("0.001");
constexpr zqreal SearchStart = ZQLit("0.001");
constexpr int SearchLimit = 1000;  // bounds the search on data where the error is never finite
constexpr int RefineLimit = 64;

// The curve of rate h through the end points (x1, y1) and (xn, yn):
//   y(x) = y1*yn*(e^(h x1) - e^(h xn)) / (yn*e^(h x1) - y1*e^(h xn) + (y1 - yn)*e^(h (x1 + xn - x))).
struct EndCurve {
  zqreal x1, y1, xn, yn;

  // Numerator y1*yn*(e^(h x1) - e^(h xn)) and the part of the denominator without x.
  void Parts(const zqreal &h, zqreal *num, zqreal *den, zqreal *e1, zqreal *en, Errors &err) const {
    *e1 = Exp(Mul(h, x1, err), err);
    *en = Exp(Mul(h, xn, err), err);
    *num = Mul(Mul(y1, yn, err), Sub(*e1, *en, err), err);
    *den = Sub(Mul(yn, *e1, err), Mul(y1, *en, err), err);
  }

  // The sum of squared residuals of the curve of rate h.
  zqreal Error(const Points &pts, const zqreal &h) const {
    Errors ignored = ERNone;
    zqreal num, den, e1, en;
    Parts(h, &num, &den, &e1, &en, ignored);
    const zqreal dy = Sub(y1, yn, ignored);
    const zqreal shift = Add(x1, xn, ignored);
    zqreal sum = ZQ_0;
    for (unsigned i = 0; i < pts.count; ++i) {
      const zqreal *p = pts.At(i);
      const zqreal ex = Exp(Mul(h, Sub(shift, p[0], ignored), ignored), ignored);
      const zqreal fit = Div(num, Add(den, Mul(dy, ex, ignored), ignored), ignored);
      sum = Add(sum, Square(Sub(p[1], fit, ignored), ignored), ignored);
    }
    return sum;
  }
};

// The sign of the start rate and step: negative when the data grow toward smaller magnitudes.
bool Decreasing(const Points &pts, const EndCurve &c) {
  bool anyNeg = false, anyNonNeg = false;
  for (unsigned i = 0; i < pts.count; ++i) (zqIsNeg(&pts.At(i)[1]) ? anyNeg : anyNonNeg) = true;
  if (!anyNeg) return !fLT(&c.y1, &c.yn);
  if (!anyNonNeg) return fLT(&c.y1, &c.yn);
  return fMLT(&c.yn, &c.y1);
}

// The search for the rate: steps grow by 5 while the error falls and shrink by 5 when it rises,
// until it settles.
zqreal SearchRate(const Points &pts, const EndCurve &c) {
  Errors ignored = ERNone;
  const zqreal five = ZQ_5;
  zqreal h = SearchStart, s = ZQ_0p01;
  if (Decreasing(pts, c)) {
    h = Neg(h);
    s = Neg(s);
  }
  zqreal e0 = c.Error(pts, h);
  h = Add(h, s, ignored);
  zqreal e1 = c.Error(pts, h);
  for (int round = 0; round < SearchLimit; ++round) {
    if (fLT(&e1, &e0)) {
      e0 = e1;
      s = Mul(s, five, ignored);
      h = Add(h, s, ignored);
      e1 = c.Error(pts, h);
      continue;
    }
    h = Sub(h, s, ignored);
    if (fEQ(&e1, &e0)) break;
    s = Div(s, five, ignored);
    h = Add(h, s, ignored);
    const zqreal change = Abs(Sub(e1, e0, ignored));
    if (zqIsFinite(&change) && (zqIsZero(&change) || change.exp < -5)) break;
    e1 = c.Error(pts, h);
  }
  return h;
}

struct Params {
  zqreal a, b, L;
};

// The model's value and its derivatives by a, b and L at x.
void Model(const Params &q, const zqreal &x, zqreal *fit, zqreal d[3], Errors &err) {
  const zqreal ebx = Exp(Mul(q.b, x, err), err);
  const zqreal enbx = Exp(Neg(Mul(q.b, x, err)), err);
  const zqreal f = Div(ZQ_1, Add(ZQ_1, Mul(q.a, enbx, err), err), err);
  *fit = Mul(q.L, f, err);
  d[0] = Neg(Div(Mul(q.L, ebx, err), Square(Add(ebx, q.a, err), err), err));
  d[1] = Mul(Mul(Mul(q.a, q.L, err), Mul(x, enbx, err), err), Square(f, err), err);
  d[2] = f;
}

// The sum of squared residuals; the code of the last computation is kept in *code.
zqreal Residuals(const Points &pts, const Params &q, Errors *code) {
  Errors err = ERNone;
  zqreal sum = ZQ_0;
  for (unsigned i = 0; i < pts.count; ++i) {
    const zqreal *p = pts.At(i);
    zqreal fit, d[3];
    Model(q, p[0], &fit, d, err);
    sum = Add(sum, Square(Sub(p[1], fit, err), err), err);
  }
  *code = err;
  return sum;
}

// Damped normal equations: the packed 3 x 3 matrix of J'J + n*lambda*I and the vector J'r.
Errors NormalEquations(const Points &pts, const Params &q, const zqreal &lambda, TZQMatrice *m, zqreal rhs[3]) {
  Errors err = ERNone;
  zqreal jj[3][3];
  for (int i = 0; i < 3; ++i) {
    rhs[i] = ZQ_0;
    for (int j = 0; j < 3; ++j) jj[i][j] = ZQ_0;
  }
  for (unsigned n = 0; n < pts.count; ++n) {
    const zqreal *p = pts.At(n);
    zqreal fit, d[3];
    Model(q, p[0], &fit, d, err);
    const zqreal r = Sub(p[1], fit, err);
    for (int i = 0; i < 3; ++i) {
      rhs[i] = Add(rhs[i], Mul(d[i], r, err), err);
      for (int j = 0; j < 3; ++j) jj[i][j] = Add(jj[i][j], Mul(d[i], d[j], err), err);
      jj[i][i] = Add(jj[i][i], lambda, err);
    }
  }
  if (err > ERInexact) return err;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m->Words()[i * 3 + j] = fPack(&jj[i][j]);
  return ERNone;
}

// Cramer's rule: the determinant of the system and the three numerators.
void Cramer(TZQMatrice *m, const zqreal rhs[3], zqreal *det, zqreal num[3]) {
  MatDetSmall(m, det, 0);
  for (int c = 0; c < 3; ++c) {
    uint64_t saved[3];
    for (int r = 0; r < 3; ++r) {
      saved[r] = m->Words()[r * 3 + c];
      m->Words()[r * 3 + c] = fPack(&rhs[r]);
    }
    MatDetSmall(m, &num[c], 0);
    for (int r = 0; r < 3; ++r) m->Words()[r * 3 + c] = saved[r];
  }
}

// The largest of the sums of squared derivatives, at the start parameters.
zqreal DerivativeScale(const Points &pts, const Params &q) {
  Errors ignored = ERNone;
  zqreal sums[3] = {ZQ_0, ZQ_0, ZQ_0};
  for (unsigned n = 0; n < pts.count; ++n) {
    zqreal fit, d[3];
    Model(q, pts.At(n)[0], &fit, d, ignored);
    for (int i = 0; i < 3; ++i) sums[i] = Add(sums[i], Square(d[i], ignored), ignored);
  }
  zqreal top = sums[0];
  fimax(&top, &sums[1], &top);
  fimax(&top, &sums[2], &top);
  return top;
}

Errors Refine(const Points &pts, Params *q, Errors *code) {
  TZQMatrice *m = MatNew(2, 3, 3, 1, false);
  if (m == nullptr) return ERInsufisantMemory;
  Errors ignored = ERNone;
  zqreal lambda = Mul(Damping, DerivativeScale(pts, *q), ignored);
  zqreal nu = ZQ_2;
  zqreal e0 = Residuals(pts, *q, code);
  for (int iter = 0; iter < RefineLimit; ++iter) {
    zqreal rhs[3];
    const Errors err = NormalEquations(pts, *q, lambda, m, rhs);
    if (err > ERInexact) {
      MatOld(m);
      return err;
    }
    zqreal det, num[3];
    Cramer(m, rhs, &det, num);
    if (fMLT(&det, &Tiny)) break;
    const Params saved = *q;
    q->a = Add(q->a, Div(num[0], det, ignored), ignored);
    q->b = Add(q->b, Div(num[1], det, ignored), ignored);
    q->L = Add(q->L, Div(num[2], det, ignored), ignored);
    const zqreal e = Residuals(pts, *q, code);
    if (fLT(&e, &e0)) {
      lambda = Div(lambda, ZQ_3, ignored);
      e0 = e;
      nu = ZQ_2;
    } else {
      *q = saved;
      lambda = Mul(lambda, nu, ignored);
      nu = Mul(nu, ZQ_2, ignored);
    }
    const zqreal size = Add(Add(Abs(num[0]), Abs(num[1]), ignored), Abs(num[2]), ignored);
    if (fMLT(&size, &Tiny)) break;
  }
  MatOld(m);
  return ERNone;
}

}  // namespace

Errors sRegressionLogistic(void *data, const void *context, unsigned count, TStatGet get, TStatFreq, TStatSwap swap,
                           zqreal *coefs) {
  for (int i = 0; i < 3; ++i) coefs[i] = ZQ_NaN;
  if (count < 4) return ERInsufisantData;
  if (swap != nullptr) qsort(data, context, count, get, swap, 0, count - 1, 0, SModeX);

  const Points pts{data, context, count, get};
  const zqreal *first = pts.At(0);
  EndCurve curve{first[0], first[1], ZQ_0, ZQ_0};
  const zqreal *last = pts.At(count - 1);
  curve.xn = last[0];
  curve.yn = last[1];
  const zqreal h = SearchRate(pts, curve);

  // The curve of the final rate: L and a from the end points.
  Errors ignored = ERNone;
  zqreal num, den, e1, en;
  curve.Parts(h, &num, &den, &e1, &en, ignored);
  Params q;
  q.a = Div(
      Mul(Exp(Mul(h, Add(curve.x1, curve.xn, ignored), ignored), ignored), Sub(curve.y1, curve.yn, ignored), ignored),
      den, ignored);
  q.L = Div(num, den, ignored);
  q.b = h;

  Errors code = ERNone;
  const Errors err = Refine(pts, &q, &code);
  if (err > ERInexact) return err;
  coefs[0] = Round(q.L);
  coefs[1] = Round(q.a);
  coefs[2] = Round(q.b);
  return code;
}
