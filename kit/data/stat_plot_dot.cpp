// The dot plot and the pie chart.
#include <algorithm>

#include "kit/formula/brush.h"
#include "kit/data/stat_plot_kinds.h"
#include "decimal/convert.h"
#include "decimal/transcendental.h"
#include "decimal/zq.h"
#include "kit/plot/framebuffer/sketch_plotter.h"
#include "runtime/resfile.h"
#include "ui/gfx/bitmap.h"
#include "ui/gfx/theme.h"

using namespace zq;

namespace {

// The pie caption's second label.
constexpr unsigned kPercentText = 4643;
// Angles of the arc routine: a full turn, and the quarter turn the pie starts before.
constexpr long kTurn = 4096, kQuarter = 1024;
// The cap takes effect once the total passes 100 * 100 * pi, about 31416; larger totals are drawn
// at the same size.
const zqreal kMaxRadius = ZQLit("100");

zqreal Trunc(const zqreal &v) {
  zqreal r;
  fiIP(&v, &r);
  return r;
}

}  // namespace

// ---- Dot plot -----------------------------------------------------------------------------------

Errors CStatPlotBaseUI::DotData::Prepare(bool) {
  // Prepare rebuilds the stacks from nothing, so calling it again does not add to old totals.
  stacks.clear();
  for (long row : SortedRows()) {
    const zqreal v = Value(row), f = Frequency(row);
    // Sorted rows put equal values next to each other, so comparing with the last stack is enough.
    // Values 2, 1, 2 with frequencies 1, 1, 3 give the stacks (1, 1) and (2, 4).
    if (!stacks.empty() && EQ(stacks.back().value, v))
      stacks.back().total = Add(stacks.back().total, f);
    else
      stacks.push_back({v, f});
  }
  return ERNone;
}

void CStatPlotBaseUI::DotData::IncorpNonFormulaInto(TDRect &rect) {
  const zqreal half = ZQLit("0.5");
  for (size_t k = stacks.size(); k-- > 0;) {
    // A dot is one unit wide and centred on its value, so each stack needs half a unit to the left
    // and right. The other half unit is headroom above the total.
    PlotItems::MergeWhole(rect, Add(stacks[k].value, half), Add(stacks[k].total, half));
    PlotItems::Merge(rect, Sub(stacks[k].value, half), ZQ_0);
  }
  const zqreal third = Div(ZQ_1, ZQLit("30"));
  // Padding comes after the loop because it is a share, here a thirtieth, of the finished range.
  PlotItems::Pad(rect.yY, third);
  PlotItems::Pad(rect.xX, third);
}

void CStatPlotBaseUI::DotData::Draw(CSketchPlotter &plotter) {
  Cbitmap &target = plotter.Target();
  // The pixel sizes of one unit in x and in y are measured separately, so dots turn into ellipses
  // when the scales differ. Row numbers grow downward, hence row of 0 minus row of 1.
  const long w = PlotItems::Column(plotter, ZQ_1) - PlotItems::Column(plotter, ZQ_0);
  const long h = PlotItems::Row(plotter, ZQ_0) - PlotItems::Row(plotter, ZQ_1);
  const long rx = w / 2, ry = h / 2;
  const long height = target.height;
  const zqreal half = ZQLit("0.5");
  for (size_t k = 0; k < stacks.size(); ++k) {
    const unsigned fill = PlotItems::Fill(PlotItems::Shade(color, k));
    const long cx = PlotItems::Column(plotter, stacks[k].value);
    // The stack is skipped only when its whole width is off the bitmap; a partly visible one is
    // still drawn.
    if (cx + rx < 0 || cx - rx >= target.width) continue;
    // The total splits into full dots and a remainder: 3.25 gives three full dots at heights 0.5,
    // 1.5 and 2.5, then a quarter dot at 3.5.
    const zqreal whole = Trunc(stacks[k].total);
    const int64_t count = std::max<int64_t>(0, fZQToi64(&whole));
    // Only the dots inside the plot are drawn: the rows of y = j + 0.5 that fall in the bitmap.
    int64_t first = 0, last = count;
    // Limits the loop to visible dots with a little slack. For a window from y = 10 to 20 and a
    // count of 1000, low is 9 and high is 22, so 13 dots are drawn instead of 1000. When a unit
    // has no height in pixels, the limits stay 0 and count.
    if (h > 0) {
      const zqreal bottom = plotter.Mapping().MapFromPix({0, height - 1}).y;
      const zqreal top = plotter.Mapping().MapFromPix({0, 0}).y;
      const zqreal low = Trunc(Sub(bottom, ZQ_1)), high = Add(Trunc(top), ZQ_2);
      first = std::clamp<int64_t>(fZQToi64(&low), 0, count);
      last = std::clamp<int64_t>(fZQToi64(&high), first, count);
    }
    // The abort test runs before each dot, so a tall stack can be interrupted part way.
    for (int64_t j = first; j < last && !plotter.CheckAbort(); ++j) {
      const long cy = PlotItems::Row(plotter, Add(FromLong(long(j)), half));
      target.FillArc(cx, cy, rx, ry, fill, 0, kTurn, GetColorFG());
    }
    const zqreal fraction = Sub(stacks[k].total, whole);
    // A whole total has no partial dot, and a negative or undefined remainder gives no usable
    // angle.
    if (!zqIsZero(&fraction) && !zqIsNaN(&fraction) && !zqIsNeg(&fraction)) {
      // The remainder becomes a share of the full turn: 0.25 * 4096 = 1024.
      const zqreal angle = Trunc(Mul(FromLong(kTurn), fraction));
      const long cy = PlotItems::Row(plotter, Add(whole, half));
      target.FillArc(cx, cy, rx, ry, fill, 0, long(fZQToi64(&angle)), GetColorFG());
    }
  }
}

void CStatPlotBaseUI::DotData::SnapTrace(zqreal &x, zqreal &y) {
  // Without stacks x and y keep the caller's values, which is why Drat_Tracing sets both to not a
  // number first.
  if (stacks.empty()) return;
  const TStack &s = stacks[std::min<size_t>(DataIndex(), stacks.size() - 1)];
  x = s.value;
  y = s.total;
}

bool CStatPlotBaseUI::DotData::Tracing_LeftRight(CItemSketch &sketch, long d) {
  // Taking at least 1 before subtracting keeps the last index at 0 for an empty plot; 0 - 1 would
  // wrap to a huge unsigned value.
  const uint32_t index = PlotItems::Step(sketch.Items(), d, uint32_t(std::max<size_t>(1, stacks.size()) - 1));
  if (index < stacks.size()) sketch.Items().SetV(stacks[index].value);
  return true;
}

// Only the horizontal distance counts, so a click at any height selects the stack nearest in x.
// The strict comparison keeps the earlier stack on a tie: x = 1.5 between stacks at 1 and 2
// selects 1.
uint32_t CStatPlotBaseUI::DotData::Trace_FindDataFromXY(CItemPlotUI &view, const TPix_ZQ_Real &p) {
  uint32_t best = 0;
  zqreal nearest = ZQ_Max;
  for (size_t i = 0; i < stacks.size(); ++i) {
    const zqreal dx = Sub(stacks[i].value, p.x);
    const zqreal d = Mul(dx, dx);
    if (LT(d, nearest)) {
      nearest = d;
      best = uint32_t(i);
    }
  }
  view.setTracedDataIndex(best);
  return best;
}

void CStatPlotBaseUI::DotData::Drat_Tracing(ABCCaption &caption, const CStrScaff_NC *s) {
  zqreal x = ZQ_NaN, y = ZQ_NaN;
  SnapTrace(x, y);
  wchar_t label[64];
  const CStrScaff_NC l{63, label, label};
  PasteLabel(l, L'H', analysis);
  l.Paste(L":  X:");
  l.Paste(x);
  *l.position = 0;
  const long end = caption.DratText(s, label, 0);
  if (s) s->Append(L' ');
  caption.DratLabelVal(s, end + 8, caption.width, L"F: ", View().StrikeY());
}

// ---- Pie chart ----------------------------------------------------------------------------------

Errors CStatPlotBaseUI::PieData::Prepare(bool) {
  // endAngles stays empty on both error returns, and the other methods read an empty list as no
  // pie.
  endAngles.clear();
  const long n = std::max(0L, Count());
  total = ZQ_0;
  for (long i = 0; i < n; ++i) {
    const zqreal v = Value(i);
    // A negative or undefined value cannot be a share of the circle, so one such value rejects the
    // whole pie.
    if (zqIsNaN(&v) || zqIsNeg(&v)) return ERInvalidInput;
    total = Add(total, v);
  }
  // Catches an empty list and a list of zeros, and so keeps the divisions by total below valid.
  if (!LT(ZQ_0, total)) return ERInvalidInput;
  // Solves total = pi * r * r for r; a total of 50 gives a radius of about 3.99.
  zqreal area = Div(total, ZQ_PI), r;
  fisqrt(&area, &r);
  radius = Round12(LT(r, kMaxRadius) ? r : kMaxRadius);
  // Leaves a margin of one unit around the circle, matching the window from 0 to 2r + 2 that
  // IncorpNonFormulaInto asks for.
  centreX = centreY = Add(ZQ_1, radius);
  zqreal running = ZQ_0;
  for (long i = 0; i < n; ++i) {
    running = Add(running, Value(i));
    // Each end angle is cut from the running sum, not added up from cut slices, so rounding does
    // not build up and the last slice closes the circle. Values 1, 1, 2 give 1024, 2048 and 4096.
    const zqreal a = Trunc(Mul(Div(running, total), FromLong(kTurn)));
    endAngles.push_back(uint16_t(std::clamp<int64_t>(fZQToi64(&a), 0, kTurn)));
  }
  return ERNone;
}

void CStatPlotBaseUI::PieData::IncorpNonFormulaInto(TDRect &rect) {
  if (endAngles.empty()) return;
  const zqreal far = Add(Mul(ZQ_2, radius), ZQ_2);
  PlotItems::Merge(rect, ZQ_0, ZQ_0);
  PlotItems::Merge(rect, far, far);
}

unsigned CStatPlotBaseUI::PieData::SliceColour(long i) {
  unsigned c = ColorLoop[size_t(i % 8)];
  // Slices 0 to 8 keep the plain colour, 9 to 16 are darkened once, 17 to 24 twice and 25 to 32
  // three times; from 33 the count starts again at none.
  const long times = i == 0 ? 0 : ((i - 1) / 8) % 4;
  for (long k = 0; k < times; ++k) c = PlotItems::Darker(c);
  return c;
}

void CStatPlotBaseUI::PieData::Draw(CSketchPlotter &plotter) {
  Cbitmap &target = plotter.Target();
  const long rx = PlotItems::Column(plotter, radius) - PlotItems::Column(plotter, ZQ_0);
  const long ry = PlotItems::Row(plotter, ZQ_0) - PlotItems::Row(plotter, radius);
  const long cx = PlotItems::Column(plotter, centreX), cy = PlotItems::Row(plotter, centreY);
  long start = 0;
  for (size_t i = 0; i < endAngles.size(); ++i) {
    // Each slice starts exactly where the previous one ended, so no gap can open between them. End
    // angles 1024, 2048, 4096 become the arcs -1024 to 0, 0 to 1024 and 1024 to 3072.
    target.FillArc(cx, cy, rx, ry, PlotItems::Fill(SliceColour(long(i))), start - kQuarter, endAngles[i] - kQuarter,
                   GetColorFG());
    start = endAngles[i];
  }
}

// Adds the values before i and half of its own, then turns that share into an angle measured from
// the top; hence sine goes with x and cosine with y. For values 1, 1, 2, slice 0 has its middle at
// 0.5 / 4 of the turn, 45 degrees to the right of the top. It needs the total, radius and centre
// from Prepare.
TPix_ZQ_Real CStatPlotBaseUI::PieData::Middle(long i) const {
  zqreal before = ZQ_0;
  for (long k = 0; k < i; ++k) before = Add(before, Value(k));
  const zqreal middle = Add(before, Div(Value(i), ZQ_2));
  const zqreal theta = Mul(Div(middle, total), Mul(ZQ_2, ZQ_PI));
  zqreal sine, cosine;
  fitrig(&theta, &sine, TrigSin, AngleRadians);
  fitrig(&theta, &cosine, TrigCos, AngleRadians);
  return {Round12(Add(centreX, Mul(radius, sine))), Round12(Add(centreY, Mul(radius, cosine)))};
}

void CStatPlotBaseUI::PieData::SnapTrace(zqreal &x, zqreal &y) {
  if (endAngles.empty()) return;
  const TPix_ZQ_Real p = Middle(std::min<long>(long(DataIndex()), long(endAngles.size()) - 1));
  x = p.x;
  y = p.y;
}

bool CStatPlotBaseUI::PieData::Tracing_LeftRight(CItemSketch &sketch, long d) {
  PlotItems::Step(sketch.Items(), d, uint32_t(std::max<size_t>(1, endAngles.size()) - 1));
  return false;
}

// Picks the slice whose middle point on the rim is nearest to p, not the slice that contains p.
// Middle sums the earlier values on each call, so the work grows with the square of the slice
// count.
uint32_t CStatPlotBaseUI::PieData::Trace_FindDataFromXY(CItemPlotUI &view, const TPix_ZQ_Real &p) {
  uint32_t best = 0;
  zqreal nearest = ZQ_Max;
  for (long i = 0; i < long(endAngles.size()); ++i) {
    const TPix_ZQ_Real m = Middle(i);
    const zqreal dx = Sub(m.x, p.x), dy = Sub(m.y, p.y);
    const zqreal d = Add(Mul(dx, dx), Mul(dy, dy));
    if (LT(d, nearest)) {
      nearest = d;
      best = uint32_t(i);
    }
  }
  view.setTracedDataIndex(best);
  return best;
}

void CStatPlotBaseUI::PieData::Drat_Tracing(ABCCaption &caption, const CStrScaff_NC *s) {
  const long index = long(DataIndex());
  wchar_t first[32], second[48];
  const CStrScaff_NC a{31, first, first};
  PasteLabel(a, L'H', analysis);
  a.Paste(L": [");
  a.Paste(int(index + 1));
  a.Paste(L"]: ");
  *a.position = 0;
  const CStrScaff_NC b{47, second, second};
  b.Paste(CResourceFile::StringFromID(kPercentText, 0));
  b.Append(L' ');
  *b.position = 0;
  const zqreal v = Value(index);
  caption.DratLabelVal(s, first, v, second, Mul(Div(v, total), ZQLit("100")));
}
