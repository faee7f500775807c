// The Polar app's Plot view: the checked curves r = R(θ) drawn in their colours, the trace at θ
// with the radius there, and Go To of a point finding the θ at which the traced curve reaches it,
// from the point's angle or from its opposite.
#pragma once

#include "kit/formula/bindery.h"
#include "kit/curve/parameter_plot_ui.h"
#include "apps/polar/polar_app.h"
#include "decimal/transcendental.h"
#include "kit/plot/popa/popa_plot_ui.h"

class CPolarPlotUI : public TParameterPlotUI<TPolarData> {
 public:
  class CPolarSketch;

  using TParameterPlotUI::TParameterPlotUI;

  // The radius at the last snapped trace point.
  zqreal EvalTracingValue() override { return radius; }
  // Of the presets after Autoscale only Decimal.
  void SetZoomOptChoices(TZoomChoices &choices) const override;

  // The θ at which r(θ) (a formula over the bindery's first cell) reaches the point, nearest the
  // trace value `from` among equally good ones, in the angle mode: from the point's angle and
  // distance, then from the opposite angle and the negated distance; not a number when no θ gives
  // a real radius. Residuals that differ only by rounding count as equal. With a range, only the
  // angles within it are candidates.
  static zqreal AngleNear(CFormulaBindery &bindery, const zqObj &r, const TPix_ZQ_Real &point, const zqreal &from,
                          TAngleMode mode, const TRange<zqreal> *range = nullptr);

 protected:
  CPlotSketch *NewSketch(const Cbitmap::TDesktopPlan &plan) override;
  CPlotSetupErr PlotSetupErrMessage(uint32_t startFlags) override;

 private:
  friend class CPolarSketch;
  zqreal radius = zqreal{};
};

class CPolarPlotUI::CPolarSketch : public CPopaPlotUI::CPopaSketch {
 public:
  using CPopaSketch::CPopaSketch;
  void SnapToTrace() override;
  zqreal TableValueFor(const TPix_ZQ_Real &point) const override;
};
