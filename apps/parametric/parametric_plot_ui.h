// The Parametric app's Plot view: the checked pairs X(T), Y(T) drawn in their colours, the trace on
// the traced pair at T, up and down from pair to pair, Go To of a point finding the T whose curve
// point lies nearest it on the screen, the Plot-Table of the pairs whose copies can take T along,
// and autoscale pair by pair.
#pragma once

#include "kit/formula/bindery.h"
#include "kit/curve/parameter_plot_ui.h"
#include "apps/parametric/parametric_app.h"
#include "kit/plot/view/split_table.h"
#include "kit/plot/popa/popa_plot_ui.h"

class CParametricPlotUI : public TParameterPlotUI<TParametricData> {
 public:
  class CParametricSketch;
  class CParametricTable;

  using TParameterPlotUI::TParameterPlotUI;

  // The trace's point: Y of the traced pair at T.
  zqreal EvalTracingValue() override { return StrikeY(); }

  // The T at which the curve X(T), Y(T) (formulas over the bindery's first cell) comes nearest the
  // point on the screen of the mapper, searched from the trace value `from` in brackets of half
  // step; not a number when no T is at least as near as the strike point.
  static zqreal ParameterNear(CFormulaBindery &bindery, const zqObj &x, const zqObj &y, const TPix_ZQ_Real &point,
                              const Mapper &mapper, const TPix_ZQ_Real &strike, const zqreal &from, const zqreal &step);

 protected:
  CPlotSketch *NewSketch(const Cbitmap::TDesktopPlan &plan) override;
  // The pairs side by side without a T column, T in the bottom line.
  ABCTable *NewTable(const Cbitmap::TDesktopPlan &plan) override;
  ABCCaption *NewCaption() override;
  CPlotSetupErr PlotSetupErrMessage(uint32_t startFlags) override;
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

// The Plot-Table of the pairs: X and Y of each pair side by side, a copy of one cell takes its whole
// pair, and with the T column on (More, Include T) a copy takes each row's T in front.
class CParametricPlotUI::CParametricTable : public CPlotUI::CTable {
 public:
  // Window flag: copies take the T column in front of the copied columns.
  static constexpr unsigned kTColumn = 1u << 31;
  // The More entry that switches the T column, and its label.
  static constexpr long kMoreTColumn = 25;
  static constexpr TStringID kStrIncludeT = 0x1C86;
  // The numeric views' More menu with Include T after the other selection entries.
  static const TEasyChooser DefaultMores;

  // The copy area with the T column (table column -1) in front of the copied columns.
  struct CTClipboardArea : CNClipboardArea {
    explicit CTClipboardArea(const ABCNumView *view) : CNClipboardArea(view) {}
    bool ToTable(long &row, long &col) const override;
    long ColCount() const override { return CNClipboardArea::ColCount() + 1; }
  };

  CParametricTable(const CPlan &plan, CPlotUI &owner);
  bool ShowsTColumn() const { return (flags & kTColumn) != 0; }

  CClipboardArea *GetClipboardArea() override;
  // Column -1 is the T column: "T" quoted in the header row, the row's T in the others.
  wchar_t *GetCellClipboardText(long row, long col, bool &owned) const override;
  bool MoreVisibleFunc(long code, TStringID &text, THelpID &help, bool &checked) override;
  void MoreClickFunc(long code) override;
};
