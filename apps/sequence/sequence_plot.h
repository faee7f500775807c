// The Sequence app's Plot view: every checked sequence over Nmin to Nmax as a staircase (the points
// (N, U(N)) joined by steps) or as a cobweb (the iteration path against the line y = x), traced term
// by term from N0 on.
#pragma once

#include "apps/sequence/sequence_app.h"
#include "plot/popa/popa_plot_ui.h"
#include "plot/view/split_table.h"

namespace Sequence {

// N stops here in every loop of the view: past it no term has a value.
inline constexpr long LargestPlottedIndex = 65535;

class CSequencePlotUI : public CPopaPlotUI {
 public:
  class CSequenceSketch;
  class CSequenceTable;

  explicit CSequencePlotUI(TSequenceData &data);

  const TGrapherData &GrapherData() const override { return data.grdata; }
  TGrapherData *WritableGrapherData() override { return &data.grdata; }
  THelpID HelpID() const override { return TSequenceData::Help.plot; }
  const wchar_t *GetVariableName() const override { return L"N"; }
  // Ceiling of Nmin to floor of Nmax, within 0 to the largest plotted index.
  TRange<zqreal> StoredVRange() const override;
  zqreal StoredVStep() const override { return ZQ_1; }
  bool CanSetTraceTo(const zqreal &v) const override;
  void DrawPlots(CSketchPlotter &plotter) override;
  zqreal EvalTracingValue() override { return StrikeY(); }

  // N0 of the traced sequence; Nmin without sequences.
  zqreal TraceStartIndex() const;
  // The group of formula position n, -1 past the formulas.
  long GroupOf(uint64_t n) const;
  bool Cobweb() const { return data.plot.nSeqPlotType != 0; }
  TSequenceData &Data() const { return data; }

 protected:
  CPlotSketch *NewSketch(const Cbitmap::TDesktopPlan &plan) override;
  ABCTable *NewTable(const Cbitmap::TDesktopPlan &plan) override;
  CPlotSetupErr PlotSetupErrMessage(uint32_t startFlags) override;

 private:
  TSequenceData &data;
};

class CSequencePlotUI::CSequenceSketch : public CPopaPlotUI::CPopaSketch {
 public:
  CSequenceSketch(CSequencePlotUI &owner, const Cbitmap::TDesktopPlan &plan) : CPopaSketch(owner, plan), seq(owner) {}
  void SnapToTrace() override;
  bool Tracing_LeftRight(long step) override;
  zqreal TableValueFor(const TPix_ZQ_Real &point) const override;

 private:
  CSequencePlotUI &seq;
};

// The split table of N and the traced sequence: each term as the Numeric view shows it, blank
// above the sequence's N0.
class CSequencePlotUI::CSequenceTable : public CPlotUI::CTable {
 public:
  CSequenceTable(const CPlan &plan, CSequencePlotUI &owner) : CTable(plan, owner), seq(owner) {}
  zqreal DepColEval(long col, const CVals &vals, zqObj::CEvalAccel &accel) const override;
  void DoDepColText(CTextBundle &b, long col) const override;

 private:
  CSequencePlotUI &seq;
};

namespace Plot {
void Start(const TView *view);
void StartDetail(const TView *view);
void StartTable(const TView *view);
void Exit(const TView *next);
void SetupStart(const TView *view);
void SetupExit(const TView *next);
}  // namespace Plot

}  // namespace Sequence
