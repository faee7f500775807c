// The line plot, the bar chart and the Pareto chart: the values of an analysis along the row axis.
#include <algorithm>
#include <cstdlib>

#include "kit/data/one_var_stats.h"
#include "kit/data/stat_plot_kinds.h"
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

// The string ids of the Pareto caption's second label: on the bars, on the line.
constexpr unsigned kPercentText = 4643, kCumulativeText = 4644;
// A bar's top and bottom rows stay within this reach of the bitmap.
constexpr long kBarReach = 9999;

zqreal Index(long i) { return FromLong(i); }

// Pads the y range by a tenth and the x range by a twentieth on each side.
void PadTenthTwentieth(TDRect &rect) {
  PlotItems::Pad(rect.yY, ZQLit("0.1"));
  PlotItems::Pad(rect.xX, ZQLit("0.05"));
}

}  // namespace

// ---- Line plot ----------------------------------------------------------------------------------

TPix_ZQ_Real CStatPlotBaseUI::LineData::Point(long i) const {
  // With frequencies the value itself is the x coordinate; without them x is the row position
  // counted from 1.
  if (getter->HasFreq()) return {Value(i), Frequency(i)};
  return {Index(i + 1), Value(i)};
}

void CStatPlotBaseUI::LineData::IncorpNonFormulaInto(TDRect &rect) {
  const long n = Count();
  // An unchecked analysis asks for no room in the window.
  if (n <= 0 || !getter->IsChecked(long(analysis))) return;
  // Starting from the origin keeps the x axis in view even when the values all lie far above it.
  PlotItems::Merge(rect, ZQ_0, ZQ_0);
  for (long i = 0; i < n; ++i) PlotItems::Merge(rect, ZQ_0, getter->HasFreq() ? Frequency(i) : Value(i));
  PlotItems::Merge(rect, Index(n), ZQ_0);
  PadTenthTwentieth(rect);
}

void CStatPlotBaseUI::LineData::Draw(CSketchPlotter &plotter) {
  Cbitmap &target = plotter.Target();
  long px = 0, py = 0;
  for (long i = 0; i < Count(); ++i) {
    const TPix_ZQ_Real p = Point(i);
    const long x = PlotItems::Column(plotter, p.x), y = PlotItems::Row(plotter, p.y);
    // The first point has no predecessor to join. A segment is drawn before the mark at its end,
    // so that mark covers the line there.
    if (i > 0) target.Line(px, py, 0, x, y, 0, color, color, nullptr);
    ScatterMarks::Draw(target, ScatterMarks::circle, x, y, color, GetColorBG());
    px = x;
    py = y;
  }
}

// An index beyond the last row is held at the last point, and with no rows x and y keep the
// caller's values.
void CStatPlotBaseUI::LineData::SnapTrace(zqreal &x, zqreal &y) {
  if (Count() <= 0) return;
  const TPix_ZQ_Real p = Point(std::min<long>(long(DataIndex()), Count() - 1));
  x = p.x;
  y = p.y;
}

bool CStatPlotBaseUI::LineData::Tracing_LeftRight(CItemSketch &sketch, long d) {
  const uint32_t index = PlotItems::Step(sketch.Items(), d, uint32_t(std::max(1L, Count()) - 1));
  // V takes the row's value in both modes, so with frequencies it is the x coordinate and without
  // them the height.
  sketch.Items().SetV(Value(long(index)));
  return true;
}

// Compares squared distances in window units, which avoids a square root, and the first of equally
// near points wins. For points (1, 5) and (2, 7), a click at (1.4, 6.5) gives 2.41 and 0.61, so
// the second is chosen.
uint32_t CStatPlotBaseUI::LineData::Trace_FindDataFromXY(CItemPlotUI &view, const TPix_ZQ_Real &p) {
  uint32_t best = 0;
  zqreal nearest = ZQ_Max;
  for (long i = 0; i < Count(); ++i) {
    const TPix_ZQ_Real q = Point(i);
    const zqreal dx = Sub(q.x, p.x), dy = Sub(q.y, p.y);
    const zqreal d = Add(Mul(dx, dx), Mul(dy, dy));
    if (LT(d, nearest)) {
      nearest = d;
      best = uint32_t(i);
    }
  }
  view.setTracedDataIndex(best);
  return best;
}

void CStatPlotBaseUI::LineData::Drat_Tracing(ABCCaption &caption, const CStrScaff_NC *s) {
  const long index = long(DataIndex());
  wchar_t label[96];
  const CStrScaff_NC l{95, label, label};
  PasteLabel(l, L'H', analysis);
  l.Append(L'[');
  l.Paste(int(index + 1));
  l.Paste(L"]: ");
  l.Paste(Value(index));
  *l.position = 0;
  // The label already holds the row's value, so the second reading is needed only when there is a
  // frequency to show.
  if (getter->HasFreq()) {
    const long end = caption.DratText(s, label, 0);
    if (s) s->Append(L' ');
    caption.DratLabelVal(s, end + 8, caption.width, L"F: ", View().StrikeY());
  } else {
    caption.DratText(s, label, 0);
  }
}

// ---- Bar chart ----------------------------------------------------------------------------------

Errors CStatPlotBaseUI::BarData::Prepare(bool) {
  // Counts afresh on each call, because checking or unchecking another bar analysis changes the
  // width and place of this one's bars.
  nbBarSets = 0;
  barRank = 0;
  for (long a = 0; a < getter->GetNbAnalyses(); ++a) {
    if (getter->GetPlotType(a) != KindBar || !getter->IsChecked(a)) continue;
    // The rank is the number of checked bar analyses before this one, so it must be taken before
    // the count goes up.
    if (a == analysis) barRank = nbBarSets;
    ++nbBarSets;
  }
  // Bars and gaps together fill one unit exactly. With two sets, parts is 3, a bar is 1/3 wide and
  // a gap 1/9; the offsets are 1/9 and 5/9, and the second bar ends at 8/9, leaving one last gap.
  const zqreal parts = FromLong(long(nbBarSets) + 1);
  barWidth = Div(ZQ_1, parts);
  barGap = Div(barWidth, parts);
  barOffset = Add(Mul(FromLong(barRank), barWidth), Mul(FromLong(long(barRank) + 1), barGap));
  return ERNone;
}

void CStatPlotBaseUI::BarData::IncorpNonFormulaInto(TDRect &rect) {
  const long n = Count();
  if (n <= 0) return;
  PlotItems::Merge(rect, ZQ_0, ZQ_0);
  for (long i = 0; i < n; ++i) PlotItems::Merge(rect, ZQ_0, Value(i));
  // Bar j stays between j and j + 1, so x = n is enough for the last one.
  PlotItems::Merge(rect, Index(n), ZQ_0);
  PadTenthTwentieth(rect);
}

void CStatPlotBaseUI::BarData::Draw(CSketchPlotter &plotter) {
  Cbitmap &target = plotter.Target();
  const long height = target.height;
  // The axis row and the tops are held to the same limits, which bounds the rectangle's height
  // when a value lies far outside the window. For a bitmap 200 rows high the limits are -9999 and
  // 10198.
  const long y0 = std::clamp(PlotItems::Row(plotter, ZQ_0), -kBarReach, height + kBarReach - 1);
  for (long j = 0; j < Count(); ++j) {
    const zqreal start = Add(Index(j), barOffset);
    const long left = PlotItems::Column(plotter, start), right = PlotItems::Column(plotter, Add(start, barWidth));
    const long top = std::clamp(PlotItems::Row(plotter, Value(j)), -kBarReach, height + kBarReach - 1);
    // A negative value puts top below the axis row; the min and abs then make the bar hang down
    // from the axis.
    target.Rect(left, std::min(y0, top), right - left, std::abs(y0 - top), GetColorFG(),
                PlotItems::Fill(PlotItems::Shade(color, uint64_t(j))));
  }
}

void CStatPlotBaseUI::BarData::SnapTrace(zqreal &x, zqreal &y) {
  const long index = long(DataIndex());
  // The trace point sits in the middle of the bar. For the first of two sets, row 3 gives 3 + 1/9
  // + 1/6, about 3.28.
  x = Add(Add(Index(index), barOffset), Div(barWidth, ZQLit("2")));
  y = Value(index);
}

bool CStatPlotBaseUI::BarData::Tracing_LeftRight(CItemSketch &sketch, long d) {
  PlotItems::Step(sketch.Items(), d, uint32_t(std::max(1L, Count()) - 1));
  return true;
}

// The integer part of x names the row, so 3.7 selects bar 3 even where that x falls in a gap or on
// another set's bar. Points off either end select the first or last bar, and the height is
// ignored.
uint32_t CStatPlotBaseUI::BarData::Trace_FindDataFromXY(CItemPlotUI &view, const TPix_ZQ_Real &p) {
  zqreal t;
  fiIP(&p.x, &t);
  const uint32_t index = uint32_t(std::clamp<int64_t>(fZQToi64(&t), 0, std::max(1L, Count()) - 1));
  view.setTracedDataIndex(index);
  return index;
}

void CStatPlotBaseUI::BarData::Drat_Tracing(ABCCaption &caption, const CStrScaff_NC *s) {
  const long index = long(DataIndex());
  wchar_t label[96];
  const CStrScaff_NC l{95, label, label};
  PasteLabel(l, L'H', analysis);
  l.Append(L'[');
  l.Paste(int(index + 1));
  l.Paste(L"]: ");
  l.Paste(Value(index));
  *l.position = 0;
  caption.DratText(s, label, 0);
}

// ---- Pareto chart -------------------------------------------------------------------------------

Errors CStatPlotBaseUI::ParetoData::Prepare(bool) {
  pairs.clear();
  TCalcStatistics1Var stats[1] = {};
  const Errors e = CalculateStatData1Var(*getter, long(analysis), 0, stats, nullptr);
  // A failed calculation leaves pairs empty, which Draw, SnapTrace and the window treat as nothing
  // to show, and it also resets the trace. An inexact result counts as usable.
  if (e > ERInexact) {
    View().ResetTrace(false);
    return e;
  }
  fUnpack(stats[0].SumX, &sum);
  const std::vector<long> order = SortedRows();
  zqreal running = ZQ_0;
  // SortedRows is in increasing order, so walking it backwards gives the decreasing order of the
  // chart. Values 2, 5, 3 become the pairs (5, 5), (3, 8) and (2, 10).
  for (size_t k = order.size(); k-- > 0;) {
    const zqreal v = Value(order[k]);
    running = Add(running, v);
    // The running sum goes through the packed format at each step, which rounds it to the
    // precision of the stored SumX that the percentages are divided by.
    uint64_t packed = fPack(&running);
    fUnpack(packed, &running);
    pairs.push_back({v, running});
  }
  return e;
}

void CStatPlotBaseUI::ParetoData::IncorpNonFormulaInto(TDRect &rect) {
  if (pairs.empty()) return;
  PlotItems::Merge(rect, ZQ_0, ZQ_0);
  // Without negative values the last running sum is the highest point of both bars and line, so no
  // loop over the pairs is needed.
  PlotItems::Merge(rect, Index(long(pairs.size())), pairs.back().cumulative);
  PadTenthTwentieth(rect);
}

void CStatPlotBaseUI::ParetoData::Draw(CSketchPlotter &plotter) {
  Cbitmap &target = plotter.Target();
  const long y0 = PlotItems::Row(plotter, ZQ_0);
  for (size_t j = 0; j < pairs.size(); ++j) {
    const long left = PlotItems::Column(plotter, Index(long(j))),
               right = PlotItems::Column(plotter, Index(long(j) + 1));
    const long top = PlotItems::Row(plotter, pairs[j].value);
    // A negative value's bar has no height.
    if (top <= y0)
      target.Rect(left, top, right - left, y0 - top, GetColorFG(), PlotItems::Fill(PlotItems::Shade(color, j)));
  }
  const zqreal half = ZQLit("0.5");
  // A second pass, so that the line and its marks lie over the finished bars. The points sit at
  // the bar centres: 0.5, 1.5 and so on.
  for (size_t j = 0; j < pairs.size(); ++j) {
    const long x = PlotItems::Column(plotter, Add(Index(long(j)), half));
    const long y = PlotItems::Row(plotter, pairs[j].cumulative);
    // The last point has no successor to join.
    if (j + 1 < pairs.size())
      target.Line(x, y, 0, PlotItems::Column(plotter, Add(Index(long(j) + 1), half)),
                  PlotItems::Row(plotter, pairs[j + 1].cumulative), 0, color, color, nullptr);
    ScatterMarks::Draw(target, ScatterMarks::fat_x, x, y, color, GetColorBG());
  }
}

void CStatPlotBaseUI::ParetoData::SnapTrace(zqreal &x, zqreal &y) {
  if (pairs.empty()) return;
  const size_t index = std::min<size_t>(DataIndex(), pairs.size() - 1);
  x = Add(Index(long(index)), ZQLit("0.5"));
  // The same index serves both levels; onCumulative decides whether the trace reads the bar or the
  // running sum.
  y = onCumulative ? pairs[index].cumulative : pairs[index].value;
}

bool CStatPlotBaseUI::ParetoData::Tracing_LeftRight(CItemSketch &sketch, long d) {
  PlotItems::Step(sketch.Items(), d, uint32_t(std::max<size_t>(1, pairs.size()) - 1));
  // V is set from SnapTrace after the step, so it holds the height on the current level at the new
  // index.
  zqreal x = ZQ_NaN, y = ZQ_NaN;
  SnapTrace(x, y);
  sketch.Items().SetV(y);
  return true;
}

int CStatPlotBaseUI::ParetoData::Tracing_UpDown(CItemSketch &sketch, long d, int traceInfo) {
  constexpr int kLeave = 2;
  // Down (the next item) is the positive step; the line is the lower level.
  const bool down = d > 0;
  if (traceInfo == CItemPlotUI::TraceLeaves) {
    // Moves between the two levels while there is one in that direction. Down from the line or up
    // from the bars leads out of the plot, so kLeave is returned and the level stays as it is.
    if (down == onCumulative) return kLeave;
    onCumulative = down;
  } else {
    // Otherwise the direction picks the level nearest to where the trace comes from: moving down
    // starts on the bars, moving up starts on the line.
    onCumulative = !down;
  }
  // A step of zero keeps the index and refreshes V for the new level.
  Tracing_LeftRight(sketch, 0);
  return 0;
}

uint32_t CStatPlotBaseUI::ParetoData::Trace_FindDataFromXY(CItemPlotUI &view, const TPix_ZQ_Real &p) {
  zqreal t;
  fiIP(&p.x, &t);
  // Taking at least 1 keeps the upper limit at 0 for an empty chart, so the clamp below has valid
  // bounds.
  const int64_t last = int64_t(std::max<size_t>(1, pairs.size())) - 1;
  const uint32_t index = uint32_t(std::clamp<int64_t>(fZQToi64(&t), 0, last));
  view.setTracedDataIndex(index);
  return index;
}

void CStatPlotBaseUI::ParetoData::Drat_Tracing(ABCCaption &caption, const CStrScaff_NC *s) {
  zqreal x = ZQ_NaN, y = ZQ_NaN;
  SnapTrace(x, y);
  wchar_t first[16], second[48];
  const CStrScaff_NC a{15, first, first};
  PasteLabel(a, L'H', analysis);
  a.Paste(L": ");
  *a.position = 0;
  const CStrScaff_NC b{47, second, second};
  b.Paste(CResourceFile::StringFromID(onCumulative ? kCumulativeText : kPercentText, 0));
  b.Append(L' ');
  *b.position = 0;
  // The share of the total for the current level. With the pairs (5, 5), (3, 8), (2, 10), the
  // second bar reads 30 percent and the line above it 80.
  zqreal percent = Mul(Div(y, sum), ZQLit("100")), rounded;
  firnd(&percent, 2, &rounded);
  caption.DratLabelVal(s, first, y, second, rounded);
}
