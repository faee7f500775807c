// The normal probability plot and the control chart of individual values.
#include <algorithm>

#include "kit/data/one_var_stats.h"
#include "kit/data/stat_plot_kinds.h"
#include "decimal/convert.h"
#include "decimal/zq.h"
#include "numlib/distrib.h"
#include "kit/plot/framebuffer/sketch_plotter.h"
#include "kit/plot/items/scatter_marks.h"
#include "runtime/resfile.h"
#include "ui/gfx/bitmap.h"
#include "ui/gfx/theme.h"

using namespace zq;

namespace {

// The control chart's level names: the lower limit, the upper limit, the centre line.
constexpr unsigned kLowerText = 4646, kUpperText = 4647, kCentreText = 4648;
// The levels of the control chart's trace: the points, the lower limit, the centre, the upper
// limit twice.
constexpr int kPoints = 0, kLowerLevel = 1, kCentreLevel = 2, kTopLevel = 4;

// Pads both ranges by a thirtieth on each side.
void PadThirtieth(TDRect &rect) {
  const zqreal third = Div(ZQ_1, ZQLit("30"));
  PlotItems::Pad(rect.yY, third);
  PlotItems::Pad(rect.xX, third);
}

}  // namespace

// ---- Normal probability plot --------------------------------------------------------------------

// The statistics go into a record of the plot's own (a one-variable app's getter keeps them as
// the app's stored statistics too); any getter's data is read through its accessors alone.
Errors CStatPlotBaseUI::NormPPData::Prepare(bool) {
  // Emptying the pairs first means a failed calculation leaves nothing to draw, merge or trace.
  pairs.clear();
  TCalcStatistics1Var stats[1] = {};
  const Errors e = CalculateStatData1Var(*getter, long(analysis), 0, stats, nullptr);
  // Results up to ERInexact count as usable, so an inexact answer still gives a plot and is passed
  // on at the end.
  if (e > ERInexact) {
    View().ResetTrace(false);
    return e;
  }
  const std::vector<long> order = SortedRows();
  const zqreal n = FromLong(long(order.size())), half = ZQLit("0.5");
  for (size_t i = 0; i < order.size(); ++i) {
    // The rank i, counted from 0, gets the probability (i + 1 - 0.5) / n. Four rows give 0.125,
    // 0.375, 0.625 and 0.875. The half keeps p off 0 and 1, where the inverse normal has no finite
    // value. With no rows the loop does not run, so nothing is divided by zero.
    const zqreal p = Div(Sub(FromLong(long(i) + 1), half), n);
    zqreal z = ZQ_NaN;
    // A failed inverse keeps its pair with a NaN score, so that an index into pairs stays equal to
    // the rank.
    if (fiIUTPN(&ZQ_0, &ZQ_1, &p, &z) > ERInexact) z = ZQ_NaN;
    pairs.push_back({Value(order[i]), Round12(z)});
  }
  return e;
}

void CStatPlotBaseUI::NormPPData::IncorpNonFormulaInto(TDRect &rect) {
  if (pairs.empty()) return;
  for (const TPair &p : pairs) PlotItems::Merge(rect, p.value, p.score);
  PadThirtieth(rect);
}

void CStatPlotBaseUI::NormPPData::Draw(CSketchPlotter &plotter) {
  for (const TPair &p : pairs)
    ScatterMarks::Draw(plotter.Target(), ScatterMarks::circle, PlotItems::Column(plotter, p.value),
                       PlotItems::Row(plotter, p.score), color, GetColorBG());
}

// With no pairs x and y stay as the caller set them. An index past the end snaps to the last pair.
void CStatPlotBaseUI::NormPPData::SnapTrace(zqreal &x, zqreal &y) {
  if (pairs.empty()) return;
  const TPair &p = pairs[std::min<size_t>(DataIndex(), pairs.size() - 1)];
  x = p.value;
  y = p.score;
}

bool CStatPlotBaseUI::NormPPData::Tracing_LeftRight(CItemSketch &sketch, long d) {
  // The last index is the pair count less one. The max with 1 makes it 0 for an empty plot, where
  // 0 - 1 would wrap to the largest unsigned value.
  const uint32_t index = PlotItems::Step(sketch.Items(), d, uint32_t(std::max<size_t>(1, pairs.size()) - 1));
  sketch.Items().SetV(Value(long(index)));
  return true;
}

uint32_t CStatPlotBaseUI::NormPPData::Trace_FindDataFromXY(CItemPlotUI &view, const TPix_ZQ_Real &p) {
  uint32_t best = 0;
  zqreal nearest = ZQ_Max;
  for (size_t i = 0; i < pairs.size(); ++i) {
    const zqreal dx = Sub(pairs[i].value, p.x), dy = Sub(pairs[i].score, p.y);
    // The distance is rooted and rounded to 12 digits before the comparison, so distances that
    // differ merely in their last digits count as equal. The strict LT then keeps the earlier
    // pair. With no pairs the answer is index 0.
    zqreal squared = Add(Mul(dx, dx), Mul(dy, dy)), d;
    fisqrt(&squared, &d);
    d = Round12(d);
    if (LT(d, nearest)) {
      nearest = d;
      best = uint32_t(i);
    }
  }
  view.setTracedDataIndex(best);
  return best;
}

void CStatPlotBaseUI::NormPPData::Drat_Tracing(ABCCaption &caption, const CStrScaff_NC *s) {
  wchar_t label[16];
  // The scaffold is told 15 of the 16 characters, which leaves a place for the terminator written
  // below.
  const CStrScaff_NC l{15, label, label};
  PasteLabel(l, L'H', analysis);
  l.Paste(L":  X:");
  *l.position = 0;
  // NaN is what the caption gets when SnapTrace finds no pairs and sets nothing.
  zqreal x = ZQ_NaN, y = ZQ_NaN;
  SnapTrace(x, y);
  caption.DratLabelVal(s, label, x, L"Y:", y);
}

void CStatPlotBaseUI::InferenceNPPResidData::Drat_Defn(ABCCaption &caption, const CStrScaff_NC *s) {
  // Each DratText answers where the next piece begins, so the pieces have to be drawn from left to
  // right.
  long at = caption.DratText(s, L"I4", 0);
  at = caption.DratText(s, L": ", at);
  caption.DratText(s, L"Resid(Ylist)", at);
}

// ---- Control chart ------------------------------------------------------------------------------

Errors CStatPlotBaseUI::ControlData::Prepare(bool) {
  const long n = std::max(0L, Count());
  // One slot for each value keeps ranges and values under the same index. Slot 0 stays NaN because
  // the first value has none before it. The other methods take the number of points from the size
  // of this vector, so it has to be set here before they run.
  ranges.assign(size_t(n), ZQ_NaN);
  zqreal sum = ZQ_0, rangeSum = ZQ_0;
  for (long i = 0; i < n; ++i) {
    sum = Add(sum, Value(i));
    if (i > 0) {
      ranges[size_t(i)] = Abs(Sub(Value(i - 1), Value(i)));
      rangeSum = Add(rangeSum, ranges[size_t(i)]);
    }
  }
  // The values 10, 12 and 11 give a centre of 11 and moving ranges of 2 and 1, whose mean is 1.5.
  // The spread is 2.66 * 1.5 = 3.99, the limits are 14.99 and 7.01, and the upper limit of the
  // ranges is 3.267 * 1.5 = 4.9005. A single value has a centre but NaN for the mean range and so
  // for the limits.
  centre = n > 0 ? Round12(Div(sum, FromLong(n))) : ZQ_NaN;
  meanRange = n > 1 ? Div(rangeSum, FromLong(n - 1)) : ZQ_NaN;
  const zqreal spread = Mul(ZQLit("2.66"), meanRange);
  ucl = Round12(Add(centre, spread));
  lcl = Round12(Sub(centre, spread));
  uclRange = Round12(Mul(ZQLit("3.267"), meanRange));
  // Rounded last, because both kinds of limit above are worked out from the unrounded mean.
  meanRange = Round12(meanRange);
  return ERNone;
}

zqreal CStatPlotBaseUI::ControlData::Shown(long i) const {
  if (i < 0 || i >= long(ranges.size())) return ZQ_NaN;
  return rangeChart ? ranges[size_t(i)] : Value(i);
}

// Levels 3 and 4 both fall through to the upper limit. Callers handle the points level themselves
// before they ask here.
zqreal CStatPlotBaseUI::ControlData::Level(int level) const {
  if (level == kLowerLevel) return Lower();
  if (level == kCentreLevel) return Centre();
  return Upper();
}

void CStatPlotBaseUI::ControlData::IncorpNonFormulaInto(TDRect &rect) {
  const long n = long(ranges.size());
  if (n <= 0) return;
  for (long i = 0; i < n; ++i) PlotItems::MergeWhole(rect, FromLong(i + 1), Shown(i));
  // The limits are merged at the first and last columns, so their lines fit the window even when
  // the points lie well between them.
  PlotItems::Merge(rect, ZQ_1, Lower());
  PlotItems::Merge(rect, FromLong(n), Upper());
  PadThirtieth(rect);
}

void CStatPlotBaseUI::ControlData::Draw(CSketchPlotter &plotter) {
  Cbitmap &target = plotter.Target();
  const long n = long(ranges.size());
  bool first = true;
  long px = 0, py = 0;
  // The range chart starts at the second slot, since the first range is NaN and has no place on
  // the chart. Point i stands at x = i + 1.
  for (long i = rangeChart ? 1 : 0; i < n; ++i) {
    const long x = PlotItems::Column(plotter, FromLong(i + 1)), y = PlotItems::Row(plotter, Shown(i));
    // The first point has no point before it, and px and py are still 0 then, so no line is drawn
    // to it.
    if (!first) target.Line(px, py, 0, x, y, 0, color, color, nullptr);
    ScatterMarks::Draw(target, ScatterMarks::fat_x, x, y, color, GetColorBG());
    first = false;
    px = x;
    py = y;
  }
  if (n <= 0) return;
  const long left = PlotItems::Column(plotter, ZQ_1), right = PlotItems::Column(plotter, FromLong(n));
  const unsigned limit = ThemeColour(kThemeSelection) & 0xFFFFFF, middle = ThemeColour(5) & 0xFFFFFF;
  for (const auto &[value, colour] :
       {std::pair{Upper(), limit}, std::pair{Lower(), limit}, std::pair{Centre(), middle}}) {
    // A chart of one value has NaN limits, which have no pixel row.
    if (zqIsNaN(&value)) continue;
    const long y = PlotItems::Row(plotter, value);
    target.Line(left, y, 0, right, y, 0, colour, colour, nullptr);
  }
}

void CStatPlotBaseUI::ControlData::SnapTrace(zqreal &x, zqreal &y) {
  const long index = long(DataIndex());
  x = FromLong(index + 1);
  // On a level the index still moves x along the chart while y stays on the line.
  y = traceLevel == kPoints ? Shown(index) : Level(traceLevel);
}

bool CStatPlotBaseUI::ControlData::Tracing_LeftRight(CItemSketch &sketch, long d) {
  const uint32_t index = PlotItems::Step(sketch.Items(), d, uint32_t(std::max<size_t>(1, ranges.size()) - 1));
  sketch.Items().SetV(Value(long(index)));
  return true;
}

int CStatPlotBaseUI::ControlData::Tracing_UpDown(CItemSketch &sketch, long d, int traceInfo) {
  constexpr int kLeave = 2;
  // Down (the next item) is the positive step; the levels below the points come first.
  const bool down = d > 0;
  // Steps down within the chart go from the points through levels 1, 2, 3 and 4, and the next one
  // answers kLeave with the level unchanged. Any other traceInfo means that the trace arrives
  // here, and arriving downward starts on the points.
  if (traceInfo == CItemPlotUI::TraceLeaves) {
    if (down) {
      if (traceLevel == kTopLevel) return kLeave;
      ++traceLevel;
    } else {
      if (traceLevel != kTopLevel) return kLeave;
      traceLevel = kPoints;
    }
  } else {
    traceLevel = down ? kPoints : std::min(traceLevel + 1, kTopLevel);
  }
  // A step of 0 keeps the index in place and sets the view's value again for the new level.
  Tracing_LeftRight(sketch, 0);
  return 0;
}

uint32_t CStatPlotBaseUI::ControlData::Trace_FindDataFromXY(CItemPlotUI &view, const TPix_ZQ_Real &p) {
  uint32_t best = 0;
  zqreal nearest = ZQ_Max;
  for (long i = 0; i < long(ranges.size()); ++i) {
    // On a level each candidate has the same y, so the nearest column decides: x = 3.4 picks index
    // 2, which stands at 3. Squared distances order the points as the distances would, so no root
    // is taken.
    const zqreal y = traceLevel == kPoints ? Shown(i) : Level(traceLevel);
    const zqreal dx = Sub(FromLong(i + 1), p.x), dy = Sub(y, p.y);
    const zqreal d = Add(Mul(dx, dx), Mul(dy, dy));
    if (LT(d, nearest)) {
      nearest = d;
      best = uint32_t(i);
    }
  }
  view.setTracedDataIndex(best);
  return best;
}

void CStatPlotBaseUI::ControlData::Drat_Tracing(ABCCaption &caption, const CStrScaff_NC *s) {
  wchar_t label[64];
  const CStrScaff_NC l{63, label, label};
  PasteLabel(l, L'H', analysis);
  l.Append(L'[');
  if (traceLevel == kPoints)
    l.Paste(int(DataIndex() + 1));
  else
    l.Paste(CResourceFile::StringFromID(traceLevel == kLowerLevel    ? kLowerText
                                        : traceLevel == kCentreLevel ? kCentreText
                                                                     : kUpperText,
                                        0));
  l.Paste(L"]: ");
  *l.position = 0;
  zqreal x = ZQ_NaN, y = ZQ_NaN;
  SnapTrace(x, y);
  // The value gets the width that the label leaves over, so the label has to be drawn first.
  const long end = caption.DratText(s, label, 0);
  caption.DratVal(s, end, caption.width - end, y);
}
