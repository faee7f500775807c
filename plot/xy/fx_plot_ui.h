// The Plot view of graphs y = f(X): plotted column by column over X, traced one pixel column per
// step, with the trace value the strike point's x. Apps derive their final view and sketch.
#pragma once

#include "plot/view/plot_ui.h"
#include "plot/sketch/sketch.h"

class CFXPlotUI : public CPlotUI {
 public:
  const wchar_t *GetVariableName() const override { return L"X"; }
  TRange<zqreal> StoredVRange() const override;
  zqreal StoredVStep() const override;
  void UpdateTracingFromStrike() override;
  // The trace variable X is the strike x, stored with it.
  void UpdateHomeTracingVariable() override {}
  zqreal EvalTracingValue() override { return StrikeY(); }
  // No trace row in the copy chooser: X is the strike x.
  long Copy_Trace_NumItems() const override { return 0; }
  ABCSculpt *Sculpt(uint64_t n) override;
  ABCPopupDefn *NewPopupDefn(bool forSculpting) override;
};

class CFXSketch : public CPlotSketch {
 public:
  using CPlotSketch::CPlotSketch;
  void CheckTracing(bool force) override;
  TPixL CalcScrolled(TPixL p) const override;
  void SnapToTrace() override;
  void ZoomTo_UpdateDomain(unsigned zoomFlags) override;
  void JumpToTrace() override;
  bool Tracing_LeftRight(long step) override;
  bool Tracing_Gotoxy(TPixL pixel, const TPix_ZQ_Real &value) override;
  // Curves join their old part after a horizontal scroll; a drag snaps to x more readily.
  bool JoinsAcrossScroll() const override { return true; }
  bool PanHSnapsFor(const TDragDocket &drag) const override;
  TPixL CalcPan(const TDragDocket &drag) const override;
};
