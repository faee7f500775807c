// The Parametric app's Plot view: the checked pairs X(T), Y(T) drawn in their colours, the trace on
// the traced pair at T, up and down from pair to pair, and Go To of a point finding the T whose
// curve point lies nearest it on the screen.
#pragma once

#include "apps/formula/bindery.h"
#include "apps/parametric/parametric_app.h"
#include "plot/popa/popa_plot_ui.h"

class CParametricPlotUI : public CPopaPlotUI {
 public:
  class CParametricSketch;

  explicit CParametricPlotUI(TParametricData &data) : data(data) {}

  const TGrapherData &GrapherData() const override { return data.grdata; }
  TGrapherData *WritableGrapherData() override { return &data.grdata; }
  THelpID HelpID() const override { return 0x22D; }
  const wchar_t *GetVariableName() const override { return L"T"; }
  TRange<zqreal> StoredVRange() const override { return data.plot.range; }
  zqreal StoredVStep() const override { return data.plot.step; }
  // The pairs from the last to the first, so that the first lies on top.
  void DrawPlots(CSketchPlotter &plotter) override;
  // The trace's point: Y of the traced pair at T.
  zqreal EvalTracingValue() override { return StrikeY(); }

  // The T at which the curve X(T), Y(T) (formulas over the bindery's first cell) comes nearest the
  // point on the screen of the mapper, searched from the trace value `from` in brackets of half
  // step; not a number when no T is at least as near as the strike point.
  static zqreal ParameterNear(CFormulaBindery &bindery, const zqObj &x, const zqObj &y, const TPix_ZQ_Real &point,
                              const Mapper &mapper, const TPix_ZQ_Real &strike, const zqreal &from, const zqreal &step);

 protected:
  CPlotSketch *NewSketch(const Cbitmap::TDesktopPlan &plan) override;
  ABCCaption *NewCaption() override;
  CPlotSetupErr PlotSetupErrMessage(uint32_t startFlags) override;

 private:
  TParametricData &data;
};

class CParametricPlotUI::CParametricSketch : public CPopaPlotUI::CPopaSketch {
 public:
  using CPopaSketch::CPopaSketch;
  // A trace left on a Y formula starts over.
  void CheckTracing(bool force) override;
  void SnapToTrace() override;
  zqreal TableValueFor(const TPix_ZQ_Real &point) const override;
  // Up and down step over whole pairs.
  bool Tracing_UpDown(long step) override { return CPopaSketch::Tracing_UpDown(2 * step); }
  bool TableTracing_UpDown(long step) override { return CPopaSketch::TableTracing_UpDown(2 * step); }
};

namespace ParametricPlot {
// The Start of the Plot, Plot-Detail and Plot-Table rows, and their Exit.
void Start(const TView *view);
void StartDetail(const TView *view);
void StartTable(const TView *view);
void Exit(const TView *next);
}  // namespace ParametricPlot
