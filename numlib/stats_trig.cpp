// Sinusoidal regression y = a*sin(b*x + c) + d.
//
// The fit is made in radians: amplitude and midline from the extreme values, the period from the
// crossings of the midline, the phase from the last crossing, then Gauss-Newton steps. b and c are
// converted to the caller's angle mode at the end, so that the fitted curve is the same curve in
// every mode.
#include <initializer_list>

#include "decimal/matrix.h"
#include "decimal/packed.h"
#include "numlib/stats_descriptive.h"
#include "numlib/stats_internal.h"
#include "numlib/stats_regression.h"

using namespace statx;

namespace {

constexpr int StepLimit = 10;

struct Wave {
  zqreal a, b, c, d;
};

// Start values from the shape of the data (points sorted by x).
Wave Estimate(const Points &pts) {
  Errors ignored = ERNone;
  // Extremes, scanning from the last point down: among equal values the later point is kept.
  const zqreal *p = pts.At(pts.count - 1);
  zqreal yMin = p[1], yMax = p[1], xMin = p[0], xMax = p[0];
  for (unsigned i = pts.count - 1; i-- > 0;) {
    p = pts.At(i);
    if (fLT(&p[1], &yMin)) {
      yMin = p[1];
      xMin = p[0];
    }
    if (fLT(&yMax, &p[1])) {
      yMax = p[1];
      xMax = p[0];
    }
  }
  Wave w;
  const zqreal range = Sub(yMax, yMin, ignored), level = Add(yMax, yMin, ignored);
  fidiv2(&range, &w.a);
  fidiv2(&level, &w.d);

  // Crossings of the midline, interpolated linearly between neighbouring points.
  zqreal firstCross = ZQ_0, lastCross = ZQ_0, crossings = ZQ_0;
  p = pts.At(0);
  zqreal px = p[0], py = p[1];
  bool above = fLT(&w.d, &py);
  for (unsigned i = 1; i < pts.count; ++i) {
    p = pts.At(i);
    const zqreal x = p[0], y = p[1];
    const bool nowAbove = fLT(&w.d, &y);
    if (nowAbove != above) {
      zqreal cross = x;
      if (fNE(&x, &px))
        cross = Add(px, Div(Mul(Sub(w.d, py, ignored), Sub(x, px, ignored), ignored), Sub(y, py, ignored), ignored),
                    ignored);
      if (zqIsZero(&crossings)) firstCross = cross;
      lastCross = cross;
      crossings = Add(crossings, ZQ_1, ignored);
    }
    above = nowAbove;
    px = x;
    py = y;
  }

  zqreal period = fEQ(&firstCross, &lastCross) ? Mul(ZQ_2, Abs(Sub(xMax, xMin, ignored)), ignored)
                                               : Div(Mul(ZQ_2, Abs(Sub(lastCross, firstCross, ignored)), ignored),
                                                     Sub(crossings, ZQ_1, ignored), ignored);
  if (zqIsZero(&period)) period = ZQ_2;
  w.b = Div(ZQ_2PI, period, ignored);

  // The phase puts a rising crossing at the last crossing (half a period later when the data end
  // on or below the midline).
  zqreal rise = lastCross;
  if (!above) {
    zqreal half = ZQ_0;
    fidiv2(&period, &half);
    rise = Add(rise, half, ignored);
  }
  zqreal reduced = ZQ_0;
  fimod(&rise, &period, &reduced);
  w.c = Neg(Mul(w.b, reduced, ignored));
  return w;
}

zqreal Trig(const zqreal &x, TTrigOp op, Errors &err) {
  zqreal r = ZQ_0;
  err = MaxErr(err, fitrig(&x, &r, op, AngleRadians));
  return r;
}

zqreal SumOfSquares(const Points &pts, const Wave &w) {
  Errors ignored = ERNone;
  zqreal sum = ZQ_0;
  for (unsigned i = 0; i < pts.count; ++i) {
    const zqreal *p = pts.At(i);
    const zqreal s = Trig(Add(Mul(w.b, p[0], ignored), w.c, ignored), TrigSin, ignored);
    const zqreal fit = Add(Mul(w.a, s, ignored), w.d, ignored);
    sum = Add(sum, Square(Sub(p[1], fit, ignored), ignored), ignored);
  }
  return sum;
}

void PutWord(TZQMatrice *m, long i, const zqreal &v) { m->Words()[i] = fPack(&v); }

// One Gauss-Newton step: the Jacobian J and residuals r as matrices, the step (J'J)^-1 J'r.
Errors Step(const Points &pts, Wave *w) {
  const long n = pts.count;
  TZQMatrice *j = MatNew(2, n, 4, 0, false);
  TZQMatrice *r = MatNew(2, n, 1, 0, false);
  TZQMatrice *jt = nullptr, *jtj = nullptr, *jtr = nullptr, *delta = nullptr;
  Errors err = j && r ? ERNone : ERInsufisantMemory;
  if (err == ERNone) {
    Errors ignored = ERNone;
    for (long i = 0; i < n; ++i) {
      const zqreal *p = pts.At(unsigned(i));
      const zqreal x = p[0];
      const zqreal arg = Add(Mul(w->b, x, ignored), w->c, ignored);
      const zqreal s = Trig(arg, TrigSin, ignored);
      const zqreal ac = Mul(w->a, Trig(arg, TrigCos, ignored), ignored);
      PutWord(j, i * 4 + 0, s);
      PutWord(j, i * 4 + 1, Mul(ac, x, ignored));
      PutWord(j, i * 4 + 2, ac);
      PutWord(j, i * 4 + 3, ZQ_1);
      PutWord(r, i, Sub(p[1], Add(Mul(w->a, s, ignored), w->d, ignored), ignored));
    }
    err = MatTrn(j, &jt);
  }
  if (err < ERUnderflow) err = MatMul(jt, j, &jtj, false);
  if (err < ERUnderflow) err = MatMul(jt, r, &jtr, false);
  if (err < ERUnderflow) err = MatDiv(jtr, jtj, &delta, false);
  if (err < ERUnderflow) {
    Errors ignored = ERNone;
    zqreal *params[4] = {&w->a, &w->b, &w->c, &w->d};
    for (long i = 0; i < 4; ++i) {
      zqreal step = ZQ_0;
      fUnpack(delta->Words()[i], &step);
      *params[i] = Add(*params[i], step, ignored);
    }
  }
  for (TZQMatrice *m : {j, r, jt, jtj, jtr, delta}) MatOld(m);
  return err < ERUnderflow ? ERNone : err;
}

}  // namespace

Errors sRegressionTrig(void *data, const void *context, unsigned count, TStatGet get, TStatFreq, TStatSwap swap,
                       zqreal *coefs, TAngleMode angle) {
  for (int i = 0; i < 4; ++i) coefs[i] = ZQ_NaN;
  if (count < 4) return ERInsufisantData;
  if (swap != nullptr) qsort(data, context, count, get, swap, 0, count - 1, 0, SModeX);

  const Points pts{data, context, count, get};
  Wave w = Estimate(pts);
  zqreal previous = ZQ_0;
  Errors ignored = ERNone;
  for (int iter = 0; iter < StepLimit; ++iter) {
    const zqreal sse = SumOfSquares(pts, w);
    if (zqIsZero(&sse) && zqIsFinite(&sse)) break;
    if (iter > 0) {
      const zqreal change = Div(Abs(Sub(previous, sse, ignored)), previous, ignored);
      if (zqIsFinite(&change) && (zqIsZero(&change) || change.exp < -4)) break;
    }
    previous = sse;
    const Errors err = Step(pts, &w);
    if (err != ERNone) return err;
  }

  // Radians to the angle mode.
  if (angle != AngleRadians) {
    const zqreal &unit = angle == AngleDegrees ? ZQ_180DivPI : ZQ_200DivPI;
    w.b = Mul(w.b, unit, ignored);
    w.c = Mul(w.c, unit, ignored);
  }
  coefs[0] = Round(w.a);
  coefs[1] = Round(w.b);
  coefs[2] = Round(w.c);
  coefs[3] = Round(w.d);
  return ERNone;
}
