#include "kit/formula/evaluators.h"

#include "objects/eval/calc_state.h"

TPix_ZQ_Real CFunctionEvaluator::Evaluate(const zqreal &t) {
  cell.Set(t);
  return {t, accel.Eval(y)};
}

TPix_ZQ_Real PolarPoint(const zqreal &radius, const zqreal &theta, TAngleMode mode) {
  // One reduction of the angle and one tangent kernel for both.
  zqreal s, c;
  fisincos(&theta, &s, &c, mode);
  return PolarPointOf(radius, s, c);
}

TPix_ZQ_Real PolarPointOf(const zqreal &radius, const zqreal &sine, const zqreal &cosine) {
  TPix_ZQ_Real p;
  fimul_L(&radius, &cosine, &p.x);
  fimul_L(&radius, &sine, &p.y);
  return p;
}

CPolarEvaluator::CPolarEvaluator(COwnedZQReal &cell, const zqObj &r)
    : ABCOwnedZQEvaluator(cell), r(r), mode(CalcAngleMode()) {}

TPix_ZQ_Real CPolarEvaluator::Evaluate(const zqreal &theta) {
  cell.Set(theta);
  return PolarPoint(accel.Eval(r), theta, mode);
}

TPix_ZQ_Real CParametricEvaluator::Evaluate(const zqreal &t) {
  cell.Set(t);
  const zqreal vx = accel.Eval(x);
  cell.Set(t);
  return {vx, accel.Eval(y)};
}
