// The Plot view base of the statistics apps: an item view (kit/plot/items/item_plot.h) whose items are
// the analyses' plots, each reading its analysis through a getter of its own. The kinds: 0
// histogram, 1 box plot, 2 normal probability plot, 3 line plot, 4 bar chart, 5 Pareto chart, 6
// control chart, 7 dot plot, 8 stem-and-leaf plot, 9 pie chart, 10 probability curve, 11 scatter
// plot.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kit/data/stat_getters.h"
#include "kit/plot/items/item_plot.h"

class CStatPlotBaseUI : public CItemPlotUI {
 public:
  class PlotData;
  class HistData;
  class BoxWhiskData;
  class ScatterData;
  // The other one-variable kinds (kit/data/stat_plot_kinds.h).
  class LineData;
  class BarData;
  class ParetoData;
  class NormPPData;
  class InferenceNPPResidData;
  class ControlData;
  class DotData;
  class StemLeafData;
  class PieData;
  class ProbCurve;
  using CStatBaseSketch = CItemSketch;
  using CStatBaseCaption = CItemCaption;
  using CStatBaseComputer = CItemComputer;

  enum TKind : int32_t {
    KindHistogram = 0,
    KindBox = 1,
    KindNormal = 2,
    KindLine = 3,
    KindBar = 4,
    KindPareto = 5,
    KindControl = 6,
    KindDot = 7,
    KindStemLeaf = 8,
    KindPie = 9,
    KindProbCurve = 10,
    KindScatter = 11,
  };

  using CItemPlotUI::CItemPlotUI;
  // The statistics item of a slot, or null.
  PlotData *StatItem(long i) const;
};

// The Plot view of an app of data over its block TData, said once for every such view: the window
// block it shows and writes, its help (TData::Help.plot), its slots named by the block's analyses'
// letter (unless the view names them otherwise), no parameters on its formulas' left sides, and its
// autoscale of the view's own class (TSelf::TAutoscale). The app's view TSelf derives from it.
template <class TData, class TSelf>
class TDataPlotUI : public CStatPlotBaseUI {
 public:
  TDataPlotUI(TData &data, long slots) : CStatPlotBaseUI(slots), data(data) {}
  ABCAutoscale *NewAutoscale() override { return new typename TSelf::TAutoscale(*this); }

  const TGrapherData &GrapherData() const override { return data.grdata; }
  TGrapherData *WritableGrapherData() override { return &data.grdata; }
  THelpID HelpID() const override { return TData::Help.plot; }
  wchar_t SlotLetter() const override { return TData::FormulaLetters[0]; }
  void AppendEQLHSParams(const CStrScaff_NC &) const override {}

 protected:
  TData &data;
};

// The autoscale of a statistics Plot view: an item autoscale whose computer is of the app's own
// class (TSelf::TComputer, a class inside the app's autoscale class TSelf, which derives from it).
template <class TSelf>
class TStatAutoscale : public CItemPlotUI::CItemAutoscale {
 public:
  using CItemAutoscale::CItemAutoscale;
  std::unique_ptr<ABCComputer> NewComputer() override { return std::make_unique<typename TSelf::TComputer>(*this); }
};

// One analysis' plot: its kind (a tag), option, analysis, colour 0xRRGGBB and getter.
class CStatPlotBaseUI::PlotData : public CItemPlotUI::PlotData {
 public:
  PlotData(int32_t kind, long analysis, unsigned color, std::unique_ptr<ABCStatFitDataGetter> getter)
      : kind(kind), analysis(analysis), color(color & 0xFFFFFFu), getter(std::move(getter)) {}

  // "H", the analysis number, ": " and the data formula, then "," and the frequency formula when
  // there is one.
  void Drat_Defn(ABCCaption &caption, const CStrScaff_NC *s) override;

  // The analysis' number of rows, and a row's value and frequency (1 without frequencies).
  long Count() const { return getter->GetCount(analysis); }
  zqreal Value(long row) const;
  zqreal Frequency(long row) const;
  // The rows in increasing order of their values (equal values in row order).
  std::vector<long> SortedRows() const;
  // The analysis' label ("H2") and a row or point number after it, as the captions begin.
  static void PasteLabel(const CStrScaff_NC &s, wchar_t letter, int64_t analysis);

  int32_t kind;
  uint64_t option = 0;
  int64_t analysis;
  uint32_t color;
  std::unique_ptr<ABCStatFitDataGetter> getter;
};

// The histogram: the non-empty bins of width W from lo, each its upper edge and the sum of its
// frequencies. The traced data index is a bin number counted from lo.
class CStatPlotBaseUI::HistData : public CStatPlotBaseUI::PlotData {
 public:
  struct TBin {
    zqreal edge;
    zqreal frequency;
  };
  HistData(long analysis, unsigned color, std::unique_ptr<ABCStatFitDataGetter> getter, const zqreal &width,
           const TRange<zqreal> &range, wchar_t labelLetter);

  Errors Prepare(bool autoscale) override;
  void IncorpNonFormulaInto(TDRect &rect) override;
  void Draw(CSketchPlotter &plotter) override;
  void SnapTrace(zqreal &x, zqreal &y) override;
  bool Tracing_LeftRight(CItemSketch &sketch, long d) override;
  uint32_t Trace_FindDataFromXY(CItemPlotUI &view, const TPix_ZQ_Real &p) override;
  void Drat_Tracing(ABCCaption &caption, const CStrScaff_NC *s) override;

  // The upper edge of bin w: lo + (w + 1) W.
  zqreal Edge(uint64_t w) const;
  // The last bin the trace reaches.
  uint32_t LastIndex() const;

  wchar_t labelLetter;
  std::vector<TBin> bins;
  bool atLastBin = false;
  zqreal width;
  zqreal lo;
  zqreal hi;
};

// The horizontal box-and-whisker plot; option 1 separates the outliers. The trace visits the low
// outliers, the five values and the high outliers in that order.
class CStatPlotBaseUI::BoxWhiskData : public CStatPlotBaseUI::PlotData {
 public:
  using PlotData::PlotData;

  Errors Prepare(bool autoscale) override;
  void IncorpNonFormulaInto(TDRect &rect) override;
  void Draw(CSketchPlotter &plotter) override;
  void SnapTrace(zqreal &x, zqreal &y) override;
  bool Tracing_LeftRight(CItemSketch &sketch, long d) override;
  uint32_t Trace_FindDataFromXY(CItemPlotUI &view, const TPix_ZQ_Real &p) override;
  void Drat_Tracing(ABCCaption &caption, const CStrScaff_NC *s) override;

  // The number of points of the trace and the value of point i.
  uint32_t PointCount() const { return uint32_t(lowOutliers.size() + highOutliers.size() + 5); }
  zqreal Point(uint32_t i) const;

  zqreal lowEnd = ZQ_NaN, q1 = ZQ_NaN, median = ZQ_NaN, q3 = ZQ_NaN, highEnd = ZQ_NaN;
  std::vector<zqreal> lowOutliers;
  std::vector<zqreal> highOutliers;
};

// The scatter plot of an analysis' pairs, with its fitted curve (the view's formula of the
// analysis) drawn and traced when showFit is set. The fit is the lower level of the item: down
// from the points goes to the fit, up from the fit to the points.
class CStatPlotBaseUI::ScatterData : public CStatPlotBaseUI::PlotData {
 public:
  ScatterData(long analysis, unsigned color, std::unique_ptr<ABCStatFitDataGetter> getter, wchar_t labelLetter,
              bool connect, bool showFit);

  void IncorpNonFormulaInto(TDRect &rect) override;
  void Draw(CSketchPlotter &plotter) override;
  void SnapTrace(zqreal &x, zqreal &y) override;
  bool Tracing_LeftRight(CItemSketch &sketch, long d) override;
  int Tracing_UpDown(CItemSketch &sketch, long d, int traceInfo) override;
  uint32_t Trace_FindDataFromXY(CItemPlotUI &view, const TPix_ZQ_Real &p) override;
  void Drat_Tracing(ABCCaption &caption, const CStrScaff_NC *s) override;
  void Drat_Defn(ABCCaption &caption, const CStrScaff_NC *s) override;
  bool TracesCurve() const override { return traceFit; }
  // The definition: the letter, the number, ": ", then the fit on the fit, else the column texts.
  const wchar_t *DefnText(const CStrScaff_NC &s);

  // The pair of a row.
  zqreal X(long row) const;
  zqreal Y(long row) const;
  // The view's formula of the analysis' fit, -1 without one.
  long FitFormula() const;
  // The fit at x; not a number without one.
  zqreal FitAt(const zqreal &x) const;

  bool traceFit = false;
  bool connect;
  bool showFit;
  wchar_t labelLetter;
};
