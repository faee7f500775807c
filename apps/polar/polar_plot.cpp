#include <cstdint>
#include <iterator>

#include "kit/formula/napier.h"
#include "kit/curve/graphing_views.h"
#include "apps/polar/polar_plot_ui.h"
#include "decimal/constants.h"
#include "decimal/zq.h"
#include "objects/eval/calc_state.h"
#include "objects/core/buildins.h"
#include "kit/plot/view/split_layout.h"
#include "kit/plot/view/split_table.h"
#include "kit/plot/view/zoom.h"

namespace {

// A turn and half a turn in the angle mode, and the turn's inverse.
struct TTurn {
  zqreal full, half, inverse;
};
TTurn TurnOf(TAngleMode mode) {
  switch (mode) {
    case AngleDegrees:
      return {ZQLit("360"), ZQLit("180"), zq::Div(ZQ_1, ZQLit("360"))};
    case AngleGrads:
      return {ZQLit("400"), ZQLit("200"), ZQLit("0.0025")};
    default:
      return {ZQ_2PI, ZQ_PI, ZQ_inv2PI};
  }
}

// The angle search: the best residual |r(θ) - R|, its distance from the trace value and its θ.
struct TAngleSearch {
  CFormulaBindery &bindery;
  const zqObj &r;
  zqreal from;
  TTurn turn;
  zqObj::CEvalAccel accel;
  const TRange<zqreal> *range;
  zqreal best = ZQ_PInf, bestDistance = ZQ_PInf, bestAngle = ZQ_NaN;

  // Residuals this close reach the same point: they differ by the rounding of the evaluation.
  bool SameResidual(const zqreal &a, const zqreal &b, const zqreal &R) const {
    if (zqIsInf(&b)) return false;
    const zqreal room = zq::Mul(ZQLit("1E-9"), zq::Add(zq::Abs(R), ZQ_1));
    const zqreal apart = zq::Abs(zq::Sub(a, b));
    return fLE(&apart, &room);
  }

  void Test(const zqreal &theta, const zqreal &R) {
    // Only the angles the plot runs over are candidates.
    if (range != nullptr && (fLT(&theta, &range->lower) || fLT(&range->upper, &theta))) return;
    bindery.cell1.Set(theta);
    const zqreal value = accel.Eval(r);
    if (zqIsNaN(&value)) return;
    const zqreal residual = zq::Abs(zq::Sub(value, R));
    if (zqIsNaN(&residual)) return;
    const bool same = SameResidual(residual, best, R);
    if (!same && !fLE(&residual, &best)) return;
    const zqreal distance = zq::Abs(zq::Sub(theta, from));
    // Of two equally good angles the one nearer the trace stays.
    if (same && fLE(&bestDistance, &distance)) return;
    best = residual;
    bestDistance = distance;
    bestAngle = theta;
  }
  // The angle φ plus the whole turns that bring it nearest θ0, and a turn either side.
  void Around(const zqreal &theta0, const zqreal &phi, const zqreal &R) {
    zqreal turns = zq::Add(zq::Mul(zq::Sub(theta0, phi), turn.inverse), ZQ_p5), whole;
    fifloor(&turns, &whole);
    const zqreal t = zq::Add(phi, zq::Mul(turn.full, whole));
    Test(t, R);
    Test(zq::Sub(t, turn.full), R);
    Test(zq::Add(t, turn.full), R);
  }
  void Pass(const zqreal &phi, const zqreal &R) {
    Around(zq::Round12(from), phi, R);
    zqreal root;
    if (FindRoot(bindery, r.Binary(BuildInsSubtract, zqObj(R)), from, from, &root)) Around(root, phi, R);
  }
};

}  // namespace

// ---- The view -----------------------------------------------------------------------------------

CPlotSketch *CPolarPlotUI::NewSketch(const Cbitmap::TDesktopPlan &plan) { return new CPolarSketch(*this, plan); }

void CPolarPlotUI::SetZoomOptChoices(TZoomChoices &choices) const {
  static constexpr uint32_t kDecimalOnly[] = {ZoomKindDecimal};
  choices.extra = kDecimalOnly;
  choices.extraCount = uint16_t(std::size(kDecimalOnly));
}

ABCPlotUI::CPlotSetupErr CPolarPlotUI::PlotSetupErrMessage(uint32_t startFlags) {
  if (!ParameterRangeIsInterval(data.plot.range)) return {0x3A07, {}};
  return CPopaPlotUI::PlotSetupErrMessage(startFlags);
}

zqreal CPolarPlotUI::AngleNear(CFormulaBindery &bindery, const zqObj &r, const TPix_ZQ_Real &point, const zqreal &from,
                               TAngleMode mode, const TRange<zqreal> *range) {
  TAngleSearch s{bindery, r, from, TurnOf(mode), {}, range, ZQ_PInf, ZQ_PInf, ZQ_NaN};
  zqreal R;
  const zqreal square = zq::Add(zq::Mul(point.x, point.x), zq::Mul(point.y, point.y));
  fisqrt(&square, &R);
  zqreal phi = PointAngle(point, mode);
  if (zqIsNaN(&phi)) phi = ZQ_0;
  s.Pass(phi, R);
  // The same point from the opposite direction at the negated distance.
  phi = zqIsNeg(&phi) || zqIsZero(&phi) ? zq::Add(phi, s.turn.half) : zq::Sub(phi, s.turn.half);
  s.Pass(phi, zq::Neg(R));
  return zqIsNaN(&s.bestAngle) ? ZQ_NaN : zq::Round12(s.bestAngle);
}

// ---- The sketch ---------------------------------------------------------------------------------

void CPolarPlotUI::CPolarSketch::SnapToTrace() {
  auto &polar = static_cast<CPolarPlotUI &>(view);
  const uint64_t n = view.LastTracedEQ();
  if (n >= view.FormulaCount()) return;
  const zqreal theta = zq::Round12(view.State().tracingValue);
  zqObj::CEvalAccel accel;
  polar.radius = zq::Round12(view.Formulas().Eval(n, theta, accel));
  const TAngleMode mode = CalcAngleMode();
  zqreal c, s;
  fitrig(&theta, &c, TrigCos, mode);
  fitrig(&theta, &s, TrigSin, mode);
  SetStrikeAndMoveCursors(zq::Round12(zq::Mul(polar.radius, c)), zq::Round12(zq::Mul(polar.radius, s)));
}

zqreal CPolarPlotUI::CPolarSketch::TableValueFor(const TPix_ZQ_Real &point) const {
  const uint64_t n = view.LastTracedEQ();
  CFormulaDorm &dorm = view.Formulas();
  if (n >= dorm.MainCount()) return ZQ_NaN;
  const TRange<zqreal> range = view.StoredVRange();
  return AngleNear(dorm, dorm.Bed(n).obj, point, view.State().tracingValue, CalcAngleMode(), &range);
}
