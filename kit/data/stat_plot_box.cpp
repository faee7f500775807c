// The box-and-whisker plot of an analysis: the five values of its statistics, with the outliers
// beyond 1.5 interquartile ranges drawn as marks when the option asks for them.
#include "kit/data/one_var_stats.h"
#include "kit/data/stat_plot_base.h"
#include "decimal/convert.h"
#include "decimal/packed.h"
#include "decimal/zq.h"
#include "kit/plot/framebuffer/sketch_plotter.h"
#include "kit/plot/items/scatter_marks.h"
#include "runtime/resfile.h"
#include "ui/gfx/bitmap.h"
#include "ui/gfx/theme.h"

using namespace zq;

namespace {

// The caption's names of an outlier and of the five values.
constexpr unsigned kOutlierText = 4637, kFirstValueText = 4638;

zqreal Unpacked(uint64_t p) {
  zqreal v;
  fUnpack(p, &v);
  return v;
}

}  // namespace

// Takes one index through three runs. With two low outliers and one high, 0 and 1 are the low
// ones, 2 to 6 the five values, 7 the high one, and 8 gives not a number.
zqreal CStatPlotBaseUI::BoxWhiskData::Point(uint32_t i) const {
  const size_t low = lowOutliers.size();
  if (i < low) return lowOutliers[i];
  i -= uint32_t(low);
  const zqreal five[] = {lowEnd, q1, median, q3, highEnd};
  if (i < 5) return five[i];
  i -= 5;
  return i < highOutliers.size() ? highOutliers[i] : ZQ_NaN;
}

Errors CStatPlotBaseUI::BoxWhiskData::Prepare(bool) {
  // Emptied first, so that a failed computation or a plot without the option keeps no outliers
  // from an earlier run.
  lowOutliers.clear();
  highOutliers.clear();
  TCalcStatistics1Var stats[1] = {};
  TTempStat sort{};
  sort.index = analysis;
  const Errors e = CalculateStatData1Var(*getter, long(analysis), 0, stats, &sort);
  // Codes up to ERInexact still give usable statistics and are passed on at the end; higher ones
  // leave early, after freeing the order just as the normal path does.
  if (e > ERInexact) {
    sort.FreeOrder();
    View().ResetTrace(false);
    return e;
  }
  lowEnd = Unpacked(stats[0].MinX);
  q1 = Unpacked(stats[0].Q1X);
  median = Unpacked(stats[0].MedX);
  q3 = Unpacked(stats[0].Q3X);
  highEnd = Unpacked(stats[0].MaxX);
  if (option == 1 && sort.order != nullptr) {
    const zqreal iqr = Sub(q3, q1);
    const zqreal step = Mul(ZQLit("1.5"), iqr);
    // With q1 = 10 and q3 = 20 the step is 15 and the fences are -5 and 35. Both tests below are
    // strict, so a value equal to a fence is not an outlier.
    const zqreal lowFence = Sub(q1, step), highFence = Add(q3, step);
    const long n = Count();
    // The whisker ends start at the quartiles and move outwards to the farthest value within the
    // fences; where no such value lies beyond a quartile, that whisker has no length.
    zqreal low = q1, high = q3;
    for (long j = 0; j < n; ++j) {
      const zqreal v = Value(sort.order[j]);
      if (LT(v, lowFence))
        lowOutliers.push_back(v);
      else if (LT(v, low))
        low = v;
    }
    for (long j = 0; j < n; ++j) {
      const zqreal v = Value(sort.order[j]);
      if (LT(highFence, v))
        highOutliers.push_back(v);
      else if (LT(high, v))
        high = v;
    }
    // The whisker ends replace the minimum and maximum, which may now be in the outlier lists and
    // would otherwise be traced twice.
    lowEnd = low;
    highEnd = high;
  }
  sort.FreeOrder();
  return e;
}

void CStatPlotBaseUI::BoxWhiskData::IncorpNonFormulaInto(TDRect &rect) {
  if (!getter->IsChecked(long(analysis))) return;
  const zqreal k2 = FromLong(long(2 * analysis));
  // The first and last trace points stand for the whole width, outliers included. Vertically the
  // plot takes 2 * analysis to 2 * analysis + 3, so analysis 1 takes 2 to 5.
  PlotItems::Merge(rect, Point(0), k2);
  PlotItems::Merge(rect, Point(PointCount() - 1), Add(k2, ZQLit("3")));
  // Both sizes are taken before any edge moves, so the margins are shares of the merged rectangle:
  // for a height of 3, 0.15 below and 0.3 above.
  const zqreal h = Sub(rect.yY.upper, rect.yY.lower), w = Sub(rect.xX.upper, rect.xX.lower);
  rect.yY.lower = Sub(rect.yY.lower, Div(h, ZQLit("20")));
  rect.yY.upper = Add(rect.yY.upper, Div(h, ZQ_10));
  rect.xX.lower = Sub(rect.xX.lower, Div(w, ZQLit("20")));
  rect.xX.upper = Add(rect.xX.upper, Div(w, ZQLit("20")));
}

void CStatPlotBaseUI::BoxWhiskData::Draw(CSketchPlotter &plotter) {
  Cbitmap &target = plotter.Target();
  const unsigned fg = GetColorFG();
  const zqreal k2 = FromLong(long(2 * analysis));
  // For analysis 0 the box lies between y = 1 and y = 2, with the whiskers and outliers on the
  // middle line at 1.5.
  const long yA = PlotItems::Row(plotter, Add(k2, ZQ_1));
  const long yB = PlotItems::Row(plotter, Add(k2, ZQLit("2")));
  const long yC = PlotItems::Row(plotter, Add(k2, ZQLit("1.5")));
  const long cLow = PlotItems::Column(plotter, lowEnd), cQ1 = PlotItems::Column(plotter, q1);
  const long cMed = PlotItems::Column(plotter, median), cQ3 = PlotItems::Column(plotter, q3);
  const long cHigh = PlotItems::Column(plotter, highEnd);
  target.Line(cLow, yA, 0, cLow, yB, 0, fg, fg, nullptr);
  target.Line(cLow, yC, 0, cQ1, yC, 0, fg, fg, nullptr);
  // Pixel rows grow downwards, so yB, the row of the larger y, is the top and yA - yB the height.
  // The two shades meet at the median.
  target.Rect(cQ1, yB, cMed - cQ1, yA - yB, fg, PlotItems::Fill(color));
  target.Rect(cMed, yB, cQ3 - cMed, yA - yB, fg, PlotItems::Fill(PlotItems::Darker(PlotItems::Darker(color))));
  target.Line(cQ3, yC, 0, cHigh, yC, 0, fg, fg, nullptr);
  target.Line(cHigh, yA, 0, cHigh, yB, 0, fg, fg, nullptr);
  for (const auto *outliers : {&lowOutliers, &highOutliers})
    for (const zqreal &v : *outliers)
      ScatterMarks::Draw(target, ScatterMarks::fat_x, PlotItems::Column(plotter, v), yC, color, GetColorBG());
}

void CStatPlotBaseUI::BoxWhiskData::SnapTrace(zqreal &x, zqreal &y) {
  uint32_t index = DataIndex();
  // The stored index can exceed the present points, for instance after outliers have gone. It is
  // written back so that the caption, which reads DataIndex again, names the same point.
  if (index >= PointCount()) {
    index = PointCount() - 1;
    View().setTracedDataIndex(index);
  }
  x = Point(index);
  // The trace sits on the top edge of the box, at y = 4 for analysis 1.
  y = FromLong(long(2 * analysis + 2));
}

bool CStatPlotBaseUI::BoxWhiskData::Tracing_LeftRight(CItemSketch &sketch, long d) {
  const uint32_t index = PlotItems::Step(sketch.Items(), d, PointCount() - 1);
  sketch.Items().SetV(Point(index));
  return true;
}

uint32_t CStatPlotBaseUI::BoxWhiskData::Trace_FindDataFromXY(CItemPlotUI &view, const TPix_ZQ_Real &p) {
  uint32_t best = 0;
  zqreal nearest = ZQ_Max;
  for (uint32_t i = 0; i < PointCount(); ++i) {
    const zqreal d = Sub(Point(i), p.x);
    const zqreal squared = Mul(d, d);
    // Only the horizontal distance counts, squared to drop its sign. On a tie the lower index
    // stays: p.x = 3 between points at 2 and 4 picks the one at 2.
    if (LT(squared, nearest)) {
      nearest = squared;
      best = i;
    }
  }
  view.setTracedDataIndex(best);
  return best;
}

void CStatPlotBaseUI::BoxWhiskData::Drat_Tracing(ABCCaption &caption, const CStrScaff_NC *s) {
  const uint32_t index = DataIndex();
  const uint32_t low = uint32_t(lowOutliers.size());
  const bool outlier = index < low || index >= low + 5;
  // The five names have consecutive ids in the order Point uses: with two low outliers, index 4
  // gives 4638 + 2, the median's. Outliers on either side share one name.
  const unsigned id = outlier ? kOutlierText : kFirstValueText + (index - low);
  wchar_t label[64] = L"H?[";
  label[1] = wchar_t(L'1' + analysis % 10);
  // The count leaves out the three characters already in the label and one place for the closing
  // zero written below.
  const CStrScaff_NC l{63 - 3, label, label + 3};
  l.Paste(CResourceFile::StringFromID(id, 0));
  l.Paste(L"]: ");
  *l.position = 0;
  const long end = caption.DratText(s, label, 0);
  caption.DratVal(s, end, caption.width - end, Point(index));
}
