// The Finance app's Plot view: an item view with one slot holding the graph of the current
// worksheet, the amortization graph of the TVM worksheet (a bar per group of payments, interest
// below, principal or balance above) or the cash-flow graph (a stem per period with the compounded
// running value). Other worksheets have no graph: the Plot key says so and returns to the Numeric
// view. The trace moves over the graph's groups or periods; Up and Down switch its series.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/finance/finance_app.h"
#include "kit/curve/plot_factory.h"
#include "kit/plot/items/item_plot.h"

class CFinancePlotUI : public CItemPlotUI {
 public:
  class PlotData;
  class TvmData;
  class CashflowData;
  using CFinanSketch = CItemSketch;
  using CFinanCaption = CItemCaption;
  using CFinanAutoscale = CItemAutoscale;

  // The most bars or periods a graph holds; a larger problem is refused with code 24 before
  // anything is allocated.
  static constexpr uint64_t MaxItems = 10000;

  explicit CFinancePlotUI(TFinanceData &data);

  const TGrapherData &GrapherData() const override { return data.grdata; }
  TGrapherData *WritableGrapherData() override { return &data.grdata; }
  THelpID HelpID() const override { return 0x14C; }
  wchar_t SlotLetter() const override { return L'F'; }
  void AppendEQLHSParams(const CStrScaff_NC &) const override {}

  // The worksheet's data checked before a graph is made (in this order): an empty flow list 32, a
  // worksheet without a graph 50, a TVM N not a whole number of at least 1 29, I%YR below -99 25,
  // P/YR or C/YR not above 0 23; otherwise 0.
  Errors CheckDataErrors();
  Errors Prepare(uint32_t startFlags, long &failed) override;
  // Code 50 shows the text of "no graph for this worksheet"; any other code its own message.
  void ErrorCheckReturn(uint32_t startFlags, Errors code, long failed) override;
  // The trace stays when it names an item of the graph; otherwise it starts over on the first one.
  void CheckItemTracing(bool force) override;
  // What Copy takes from the view: the traced period's caption (its place and values), else the
  // view's own text.
  void AppendTestSystemText(const CStrScaff_NC &s) const override;

  // The graph, null when there is none.
  PlotData *Graph() const;
  TFinanceData &Data() const { return data; }

 private:
  TFinanceData &data;
};

// The graph of a worksheet: its kind (0 amortization, 1 cash flow), the main colour (the formula
// group's brush) and the second colour (0xRRGGBB each).
class CFinancePlotUI::PlotData : public CItemPlotUI::PlotData {
 public:
  enum TKind : int32_t { KindAmortization = 0, KindCashflow = 1 };
  PlotData(int32_t kind, unsigned mainColour, unsigned secondColour)
      : kind(kind), mainColour(mainColour & 0xFFFFFFu), secondColour(secondColour & 0xFFFFFFu) {}

  // The number of bars or periods.
  virtual uint32_t Count() const = 0;
  // Up and Down switch the traced series; the trace stays on the graph.
  int Tracing_UpDown(CItemSketch &sketch, long d, int traceInfo) override;
  // The index of x truncated, within the items; stored in the view.
  uint32_t Trace_FindDataFromXY(CItemPlotUI &view, const TPix_ZQ_Real &p) override;

  int32_t kind;
  unsigned mainColour;
  unsigned secondColour;
  // 0: the first series (interest, or the amounts), 1: the second (principal or balance, or the
  // running values).
  uint8_t series = 0;
};

// The amortization graph: one item per group of GSize payments, A the principal of the group (a
// loan) or the balance after it (a savings problem), B its interest, both as magnitudes.
class CFinancePlotUI::TvmData : public CFinancePlotUI::PlotData {
 public:
  struct TItem {
    uint32_t first, last;  // payment numbers
    uint64_t a, b;         // packed reals
  };
  TvmData(const TFinanceData::TNumb &numb, unsigned mainColour, unsigned secondColour);

  uint32_t Count() const override { return uint32_t(items.size()); }
  // The groups of the loan; codes of the TVM routines, or 24 for more than MaxItems groups.
  Errors Prepare(bool autoscale) override;
  void IncorpNonFormulaInto(TDRect &rect) override;
  void Draw(CSketchPlotter &plotter) override;
  // The middle of the bar, at the top of the traced series.
  void SnapTrace(zqreal &x, zqreal &y) override;
  bool Tracing_LeftRight(CItemSketch &sketch, long d) override;
  // "P[first…last]", the series' label and its value.
  void Drat_Tracing(ABCCaption &caption, const CStrScaff_NC *s) override;

  zqreal A(uint32_t i) const;
  zqreal B(uint32_t i) const;

  const TFinanceData::TNumb &numb;
  zqreal groupSize;
  std::vector<TItem> items;

 private:
  static Errors AddGroup(void *graph, const zqreal *first, const zqreal *last, const zqreal *balance,
                         const zqreal *principal, const zqreal *interest);
  bool savings = false;
};

// The cash-flow graph: one element per period, the amount and the value of the flows so far
// compounded at the reinvestment rate.
class CFinancePlotUI::CashflowData : public CFinancePlotUI::PlotData {
 public:
  CashflowData(const TFinanceData::TNumb::TCashFlow &flows, unsigned mainColour, unsigned secondColour);

  uint32_t Count() const override { return uint32_t(amounts.size()); }
  // The periods of the flows: 29 for a count that is not a whole number of at least 1, 24 for more
  // than MaxItems periods (both checked before anything is expanded).
  Errors Prepare(bool autoscale) override;
  void IncorpNonFormulaInto(TDRect &rect) override;
  void Draw(CSketchPlotter &plotter) override;
  void SnapTrace(zqreal &x, zqreal &y) override;
  bool Tracing_LeftRight(CItemSketch &sketch, long d) override;
  // The series' label, "(" the flow's number, "," the period's place in the flow when the flow
  // has more than one, "): " and the value.
  void Drat_Tracing(ABCCaption &caption, const CStrScaff_NC *s) override;

  zqreal Amount(uint32_t k) const;
  zqreal Running(uint32_t k) const;

  const TFinanceData::TNumb::TCashFlow &flows;
  std::vector<uint64_t> amounts;  // packed reals
  std::vector<uint64_t> running;  // packed reals
  // The flow of each period and the period's place in it (from 1).
  std::vector<uint32_t> flowOf, placeIn;
};

namespace Finance {

using PlotFactory = TPlotFactory<TFinanceData, CFinancePlotUI, NoPlotFormulas>;

// The Plot view with the soft keys and start flags for the TVM and cash-flow worksheets; any other
// worksheet gets the message "no graph" and then the Numeric view.
void StartFinanPlot(uint32_t startFlags, const ABCPlotUI::TMenus &menus);
// Ends the Plot view (of either layout).
inline void ExitFinanPlot(const TView *next) { PlotFactory::Exit(next); }

namespace Plot {
// The soft keys of the Plot and Plot-Detail views.
extern const ABCPlotUI::TMenus menus;
// The full Plot view. The view with a detail pane opens whatever the worksheet (a worksheet
// without a graph gets the note).
void Start(const TView *view);
}  // namespace Plot

}  // namespace Finance
