// The one-variable plot kinds beyond the histogram and the box plot: the line plot, the bar chart
// (the bars of every bar analysis side by side), the Pareto chart with its cumulative line, the
// normal probability plot (also of a regression's residuals), the control chart of the values or their moving ranges,
// the dot plot, the stem-and-leaf display and the pie chart.
#pragma once

#include <algorithm>
#include <vector>

#include "kit/data/stat_plot_base.h"

// The points (i + 1, x(i)), or (x(i), f(i)) with frequencies, joined in row order.
class CStatPlotBaseUI::LineData : public CStatPlotBaseUI::PlotData {
 public:
  using PlotData::PlotData;
  void IncorpNonFormulaInto(TDRect &rect) override;
  void Draw(CSketchPlotter &plotter) override;
  void SnapTrace(zqreal &x, zqreal &y) override;
  bool Tracing_LeftRight(CItemSketch &sketch, long d) override;
  uint32_t Trace_FindDataFromXY(CItemPlotUI &view, const TPix_ZQ_Real &p) override;
  void Drat_Tracing(ABCCaption &caption, const CStrScaff_NC *s) override;
  TPix_ZQ_Real Point(long i) const;
};

// Bar j of the analysis spans j + barOffset to j + barOffset + barWidth.
class CStatPlotBaseUI::BarData : public CStatPlotBaseUI::PlotData {
 public:
  using PlotData::PlotData;
  Errors Prepare(bool autoscale) override;
  void IncorpNonFormulaInto(TDRect &rect) override;
  void Draw(CSketchPlotter &plotter) override;
  void SnapTrace(zqreal &x, zqreal &y) override;
  bool Tracing_LeftRight(CItemSketch &sketch, long d) override;
  uint32_t Trace_FindDataFromXY(CItemPlotUI &view, const TPix_ZQ_Real &p) override;
  void Drat_Tracing(ABCCaption &caption, const CStrScaff_NC *s) override;

  uint8_t nbBarSets = 0;
  uint8_t barRank = 0;
  zqreal barWidth = ZQ_NaN, barGap = ZQ_NaN, barOffset = ZQ_NaN;
};

// The values in decreasing order as bars, with the line of their running sums; the line is the
// lower level of the trace.
class CStatPlotBaseUI::ParetoData : public CStatPlotBaseUI::PlotData {
 public:
  struct TPair {
    zqreal value;
    zqreal cumulative;
  };
  using PlotData::PlotData;
  Errors Prepare(bool autoscale) override;
  void IncorpNonFormulaInto(TDRect &rect) override;
  void Draw(CSketchPlotter &plotter) override;
  void SnapTrace(zqreal &x, zqreal &y) override;
  bool Tracing_LeftRight(CItemSketch &sketch, long d) override;
  int Tracing_UpDown(CItemSketch &sketch, long d, int traceInfo) override;
  uint32_t Trace_FindDataFromXY(CItemPlotUI &view, const TPix_ZQ_Real &p) override;
  void Drat_Tracing(ABCCaption &caption, const CStrScaff_NC *s) override;

  bool onCumulative = false;
  std::vector<TPair> pairs;
  // The sum of the values (the stored statistics' SumX).
  zqreal sum = ZQ_NaN;
};

// The values in increasing order against their normal scores.
class CStatPlotBaseUI::NormPPData : public CStatPlotBaseUI::PlotData {
 public:
  struct TPair {
    zqreal value;
    zqreal score;
  };
  using PlotData::PlotData;
  Errors Prepare(bool autoscale) override;
  void IncorpNonFormulaInto(TDRect &rect) override;
  void Draw(CSketchPlotter &plotter) override;
  void SnapTrace(zqreal &x, zqreal &y) override;
  bool Tracing_LeftRight(CItemSketch &sketch, long d) override;
  uint32_t Trace_FindDataFromXY(CItemPlotUI &view, const TPix_ZQ_Real &p) override;
  void Drat_Tracing(ABCCaption &caption, const CStrScaff_NC *s) override;

  std::vector<TPair> pairs;
};

// The normal probability plot of a regression's residuals; only its definition caption differs.
class CStatPlotBaseUI::InferenceNPPResidData final : public CStatPlotBaseUI::NormPPData {
 public:
  using NormPPData::NormPPData;
  // "I4: Resid(Ylist)".
  void Drat_Defn(ABCCaption &caption, const CStrScaff_NC *s) override;
};

// The values (or, as the range chart, their moving ranges) with the centre line and the control
// limits; the levels below the points are the lower limit, the centre and the upper limit.
class CStatPlotBaseUI::ControlData : public CStatPlotBaseUI::PlotData {
 public:
  using PlotData::PlotData;
  Errors Prepare(bool autoscale) override;
  void IncorpNonFormulaInto(TDRect &rect) override;
  void Draw(CSketchPlotter &plotter) override;
  void SnapTrace(zqreal &x, zqreal &y) override;
  bool Tracing_LeftRight(CItemSketch &sketch, long d) override;
  int Tracing_UpDown(CItemSketch &sketch, long d, int traceInfo) override;
  uint32_t Trace_FindDataFromXY(CItemPlotUI &view, const TPix_ZQ_Real &p) override;
  void Drat_Tracing(ABCCaption &caption, const CStrScaff_NC *s) override;

  // The shown value of point i (not a number for the first moving range) and the line of a level.
  zqreal Shown(long i) const;
  zqreal Level(int level) const;
  zqreal Upper() const { return rangeChart ? uclRange : ucl; }
  zqreal Centre() const { return rangeChart ? meanRange : centre; }
  zqreal Lower() const { return rangeChart ? ZQ_0 : lcl; }

  bool rangeChart = false;
  int32_t traceLevel = 0;
  zqreal ucl = ZQ_NaN, centre = ZQ_NaN, lcl = ZQ_NaN, uclRange = ZQ_NaN, meanRange = ZQ_NaN;
  std::vector<zqreal> ranges;
};

// One stack of dots per distinct value, as high as its total frequency.
class CStatPlotBaseUI::DotData : public CStatPlotBaseUI::PlotData {
 public:
  struct TStack {
    zqreal value;
    zqreal total;
  };
  using PlotData::PlotData;
  Errors Prepare(bool autoscale) override;
  void IncorpNonFormulaInto(TDRect &rect) override;
  void Draw(CSketchPlotter &plotter) override;
  void SnapTrace(zqreal &x, zqreal &y) override;
  bool Tracing_LeftRight(CItemSketch &sketch, long d) override;
  uint32_t Trace_FindDataFromXY(CItemPlotUI &view, const TPix_ZQ_Real &p) override;
  void Drat_Tracing(ABCCaption &caption, const CStrScaff_NC *s) override;

  std::vector<TStack> stacks;
};

// The stem-and-leaf display: rows of stems (from the smallest, at the top) with the leaf digits of
// their values, stems split in two rows when asked. The traced data index counts the leaves across
// the rows from the top.
class CStatPlotBaseUI::StemLeafData : public CStatPlotBaseUI::PlotData {
 public:
  // A leaf: its digit in bits 16-23, the row number of its value in bits 0-15.
  struct TRow {
    zqreal stem;
    std::vector<uint32_t> leaves;
  };
  static constexpr unsigned kDigitShift = 16, kRowMask = 0xFFFF;

  using PlotData::PlotData;
  Errors Prepare(bool autoscale) override;
  void IncorpNonFormulaInto(TDRect &rect) override;
  void Draw(CSketchPlotter &plotter) override;
  void SnapTrace(zqreal &x, zqreal &y) override;
  bool Tracing_LeftRight(CItemSketch &sketch, long d) override;
  uint32_t Trace_FindDataFromXY(CItemPlotUI &view, const TPix_ZQ_Real &p) override;
  void Drat_Tracing(ABCCaption &caption, const CStrScaff_NC *s) override;

  // Deletes the rows from k on.
  void TruncateRows(size_t k) { rows.resize(std::min(k, rows.size())); }
  // The row and the position in it of leaf index (the last leaf for an index beyond it); false
  // without leaves.
  bool Locate(uint32_t index, size_t &row, size_t &position) const;
  // The key under the display: "4|7 = 47".
  void KeyText(const CStrScaff_NC &s) const;
  long LeafCount() const;

  zqreal unit = ZQ_1;
  bool splitStems = false;
  int32_t maxLeaves = 0;
  std::vector<TRow> rows;
};

// The pie of the values, clockwise from the top, on a circle of area total (radius at most 100).
class CStatPlotBaseUI::PieData : public CStatPlotBaseUI::PlotData {
 public:
  using PlotData::PlotData;
  Errors Prepare(bool autoscale) override;
  void IncorpNonFormulaInto(TDRect &rect) override;
  void Draw(CSketchPlotter &plotter) override;
  void SnapTrace(zqreal &x, zqreal &y) override;
  bool Tracing_LeftRight(CItemSketch &sketch, long d) override;
  uint32_t Trace_FindDataFromXY(CItemPlotUI &view, const TPix_ZQ_Real &p) override;
  void Drat_Tracing(ABCCaption &caption, const CStrScaff_NC *s) override;

  // The middle point of slice i on the circle.
  TPix_ZQ_Real Middle(long i) const;
  // The fill of slice i: the colour loop, darkened once per further turn of eight.
  static unsigned SliceColour(long i);

  zqreal total = ZQ_NaN, radius = ZQ_NaN, centreX = ZQ_NaN, centreY = ZQ_NaN;
  std::vector<uint16_t> endAngles;
};

// The density curve of a chi-square or F distribution, the view's formula of the analysis: the app
// fills the degrees of freedom, the trace's x and the caption's values, and SetCurve writes the
// formula through the getter.
class CStatPlotBaseUI::ProbCurve : public CStatPlotBaseUI::PlotData {
 public:
  enum TCurveKind : int32_t { ChiSquare = 2, Fisher = 3 };
  using PlotData::PlotData;

  // The curve's formula text ("CHISQUARE(3,X)", "FISHER(2,10,X)" with the argument separator of
  // the decimal mark), stored as formula 0 of analysis 0.
  void SetCurve();
  const wchar_t *CurveText(const CStrScaff_NC &s) const;

  void IncorpFormulaInto(uint64_t n, CItemComputer &computer) override;
  void IncorpNonFormulaInto(TDRect &rect) override;
  void Draw(CSketchPlotter &plotter) override;
  void SnapTrace(zqreal &x, zqreal &y) override;
  bool Tracing_LeftRight(CItemSketch &sketch, long d) override;
  uint32_t Trace_FindDataFromXY(CItemPlotUI &view, const TPix_ZQ_Real &p) override;
  void Drat_Tracing(ABCCaption &caption, const CStrScaff_NC *s) override;
  void Drat_Defn(ABCCaption &caption, const CStrScaff_NC *s) override;

  zqreal df1 = ZQ_NaN, df2 = ZQ_NaN, traceX = ZQ_NaN, captionValue2 = ZQ_NaN, captionValue1 = ZQ_NaN;
  int32_t curveKind = ChiSquare;
};
