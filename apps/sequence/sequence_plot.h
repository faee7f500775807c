// The Sequence app's Plot view: every checked sequence over Nmin to Nmax as a staircase (the points
// (N, U(N)) joined by steps) or as a cobweb (the iteration path against the line y = x), traced term
// by term from N0 on.
#pragma once

#include "kit/formula/evaluators.h"
#include "kit/curve/curve_plot_ui.h"
#include "apps/sequence/sequence_app.h"
#include "kit/plot/framebuffer/sketch_plotter.h"
#include "kit/plot/popa/popa_plot_ui.h"
#include "kit/plot/view/autoscale.h"
#include "kit/plot/view/split_table.h"

namespace Sequence {

// N stops here in every loop of the view: past it no term has a value.
inline constexpr long LargestPlottedIndex = 65535;

// The point of a sequence's term at an index N, for drawing, tracing and autoscale; the term is
// not a number past the plotted indexes.
class ABCSequenceEvaluator : public ABCAccelEvaluator {
 public:
  ABCSequenceEvaluator(TSequenceData &data, long group) : data(data), group(group) {}
  // The corner the path turns at between the samples of two neighbouring indexes.
  virtual CQuantSample Corner(CQuantSample from, CQuantSample to) const = 0;

 protected:
  zqreal Term(const zqreal &n);

 private:
  TSequenceData &data;
  long group;
};

// (N, U(N)); the path steps across, then up or down.
class CStaircaseEvaluator : public ABCSequenceEvaluator {
 public:
  using ABCSequenceEvaluator::ABCSequenceEvaluator;
  TPix_ZQ_Real Evaluate(const zqreal &n) override;
  CQuantSample Corner(CQuantSample from, CQuantSample to) const override;
};

// (U(N), U(N)) at 12 digits; the path goes up or down to the next term, then across to y = x.
class CCobwebEvaluator : public ABCSequenceEvaluator {
 public:
  using ABCSequenceEvaluator::ABCSequenceEvaluator;
  TPix_ZQ_Real Evaluate(const zqreal &n) override;
  CQuantSample Corner(CQuantSample from, CQuantSample to) const override;
};

class CSequencePlotUI : public TCurvePlotUI<CPopaPlotUI, TSequenceData> {
 public:
  class CSequenceSketch;
  class CSequenceTable;
  class CSequenceCaption;
  class CSequenceAutoscale;

  explicit CSequencePlotUI(TSequenceData &data);

  const wchar_t *TracedVariableName() const override { return GetVariableName(); }
  // The trace's point is not stored into X and Y at Home (N is, as the tracing value).
  void UpdateHomeStrikeVariables() override {}
  // Ceiling of Nmin to floor of Nmax, within 0 to the largest plotted index.
  TRange<zqreal> StoredVRange() const override;
  zqreal StoredVStep() const override { return ZQ_1; }
  bool CanSetTraceTo(const zqreal &v) const override;
  void DrawPlots(CSketchPlotter &plotter) override;
  // One sequence from N = lower to upper: each term's point as a 3 x 3 square, neighbouring points
  // joined through the evaluator's corner; a point without a term breaks the path on both sides.
  void DrawPlot(CSketchPlotter &plotter, long lower, long upper, ABCSequenceEvaluator &evaluator) const;
  zqreal EvalTracingValue() override { return StrikeY(); }
  // The chart's grid marks whole indexes: the bold-crease bits of both axes are added.
  unsigned PlotterFlags() const override;
  // Of the presets after Autoscale only Integer.
  void SetZoomOptChoices(TZoomChoices &choices) const override;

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
  ABCCaption *NewCaption() override;
  ABCAutoscale *NewAutoscale() override;

 private:
  // The line y = x over the part of the chart where both axes overlap, stippled.
  void DrawDiagonal(CSketchPlotter &plotter) const;
};

class CSequencePlotUI::CSequenceSketch : public CPopaPlotUI::CPopaSketch {
 public:
  CSequenceSketch(CSequencePlotUI &owner, const Cbitmap::TDesktopPlan &plan) : CPopaSketch(owner, plan), seq(owner) {}
  // A point beyond an edge of the sketch is taken 3 pixels inside it.
  TPixL CalcScrolled(TPixL p) const override;
  void SnapToTrace() override;
  bool Tracing_LeftRight(long step) override;
  // Shift+Left: the trace and the table go to the traced sequence's N0.
  bool Tracing_ShiftLeft(long) override;
  bool TableTracing_LeftRight(long step) override;
  bool TableTracing_ShiftLeft(long) override;
  zqreal TableValueFor(const TPix_ZQ_Real &point) const override;

 private:
  CSequencePlotUI &seq;
};

// The split table of N and the traced sequence: each term as the Numeric view shows it, blank
// above the sequence's N0.
class CSequencePlotUI::CSequenceTable : public CPlotUI::CTable {
 public:
  CSequenceTable(const CPlan &plan, CSequencePlotUI &owner);
  // The rows start at the traced sequence's N0, and the trace is raised to it.
  void Start() override;
  zqreal DepColEval(long col, const CVals &vals, zqObj::CEvalAccel &accel) const override;
  void DoDepColText(CTextBundle &b, long col) const override;

 private:
  CSequencePlotUI &seq;
};

// The caption of the traced sequence's definition: its indexes, then its formulas, the index and
// the formula that give the traced term underlined.
class CSequencePlotUI::CSequenceCaption : public CCaption {
 public:
  using CCaption::CCaption;
  void Drat_Defn(const CStrScaff_NC *s) override;
  // The colour of the underlines.
  static unsigned UnderlineColour();

 private:
  // Text from at, clipped to the room left, underlined when asked; the end of what was drawn.
  long DratUnderlined(const CStrScaff_NC *s, const wchar_t *text, long at, bool underlined);
};

// Autoscale samples the chosen sequences' points (staircase or cobweb, by the plot type) over N.
class CSequencePlotUI::CSequenceAutoscale : public ABCPlotAutoscale {
 public:
  class CSequenceComputer;

  using ABCPlotAutoscale::ABCPlotAutoscale;
  std::unique_ptr<ABCComputer> NewComputer() override;
  // "U1(N)=…".
  const wchar_t *Item_Text_OnePlot(long row) override;
};

class CSequencePlotUI::CSequenceAutoscale::CSequenceComputer : public ABCPlotComputer {
 public:
  using ABCPlotComputer::ABCPlotComputer;
  void IncorpFormula(uint64_t i) override;
};

namespace Plot {
void SetupStart(const TView *view);
void SetupExit(const TView *next);
}  // namespace Plot

}  // namespace Sequence
