// The histogram: bins of a width from the range start, only the non-empty ones kept. The walk over
// the sorted values jumps straight to the bin of the next value, so that a narrow width over a wide
// range costs one step per value, not one per empty bin.
#include <algorithm>
#include <numeric>

#include "kit/data/stat_plot_base.h"
#include "decimal/convert.h"
#include "decimal/zq.h"
#include "kit/plot/framebuffer/sketch_plotter.h"
#include "ui/gfx/bitmap.h"
#include "ui/gfx/theme.h"

using namespace zq;

namespace {

// The smallest width autoscale accepts. It replaces a zero, negative or undefined width before the
// range is divided by it.
const zqreal kMinWidth = ZQLit("0.001");
// The room between the bin and its frequency in the caption.
constexpr long kLabelGap = 8;

zqreal Floor(const zqreal &v) {
  zqreal r;
  fifloor(&v, &r);
  return r;
}
zqreal Ceil(const zqreal &v) {
  zqreal r;
  ficeil(&v, &r);
  return r;
}
zqreal Trunc(const zqreal &v) {
  zqreal r;
  fiIP(&v, &r);
  return r;
}
// Tells whether a range is a whole number of widths, or a point lies exactly on an edge; the bin
// counts below depend on that case.
bool NonNegativeInteger(const zqreal &v) { return !zqIsNaN(&v) && !zqIsNeg(&v) && fiInteger(&v); }

}  // namespace

CStatPlotBaseUI::HistData::HistData(long analysis, unsigned color, std::unique_ptr<ABCStatFitDataGetter> getter,
                                    const zqreal &width, const TRange<zqreal> &range, wchar_t labelLetter)
    : PlotData(KindHistogram, analysis, color, std::move(getter)),
      labelLetter(labelLetter),
      width(width),
      lo(range.lower),
      hi(range.upper) {}

// The upper edge of interval w, counted from 0: with lo = 0 and width 5, Edge(0) is 5 and Edge(3)
// is 20. The min keeps the + 1 from overflowing the signed type.
zqreal CStatPlotBaseUI::HistData::Edge(uint64_t w) const {
  return Add(lo, Mul(FromLong(long(std::min<uint64_t>(w, uint64_t(INT64_MAX - 1))) + 1), width));
}

// When the width divides the range exactly, the last interval ends at hi: 0 to 20 by 5 gives 4, so
// the last index is 3. For 0 to 22 the quotient is 4.4 and the last index is 4, the interval that
// contains hi.
uint32_t CStatPlotBaseUI::HistData::LastIndex() const {
  const zqreal q = Div(Sub(hi, lo), width);
  const int64_t t = fZQToi64(&q);
  const int64_t last = NonNegativeInteger(q) ? t - 1 : t;
  return uint32_t(std::clamp<int64_t>(last, 0, UINT32_MAX - 1));
}

Errors CStatPlotBaseUI::HistData::Prepare(bool autoscale) {
  bins.clear();
  const long n = std::max(0L, Count());
  const size_t count = size_t(n);
  // Values and frequencies are fetched once, because the sort would otherwise ask the getter again
  // on each comparison. Both stay in row order; only the index list is sorted.
  std::vector<zqreal> x(count), f(count);
  for (long j = 0; j < n; ++j) {
    x[size_t(j)] = Value(j);
    f[size_t(j)] = Frequency(j);
  }
  std::vector<long> order(count);
  std::iota(order.begin(), order.end(), 0L);
  std::stable_sort(order.begin(), order.end(), [&](long a, long b) { return LT(x[size_t(a)], x[size_t(b)]); });

  if (autoscale && n > 0) {
    // The test for not a number is separate because an ordering comparison does not catch it.
    if (LT(width, kMinWidth) || zqIsNaN(&width)) width = kMinWidth;
    // Moves lo down to a multiple of the width and puts hi one full width above the rounded-up
    // maximum. Data from 3 to 17 with width 5 gives 0 to 25; a maximum of exactly 15 gives hi =
    // 20, so it falls inside the bin 15 to 20.
    lo = Round12(Mul(Floor(Div(x[size_t(order.front())], width)), width));
    hi = Round12(Add(Mul(Ceil(Div(x[size_t(order.back())], width)), width), width));
    // Hands the new range back to the getter, so its settings agree with the bins built below.
    getter->SetHistogramRange(lo, hi, width);
  }
  // A width that is not positive gives no bins but is no error; the same holds for a reversed
  // range below.
  if (!LT(ZQ_0, width)) return ERNone;

  // The walk covers intervals 0 .. b with the upper edges lo + W, lo + 2W, ...
  const zqreal q = Div(Sub(hi, lo), width);
  if (zqIsNaN(&q) || zqIsNeg(&q)) return ERNone;
  // b is the quotient rounded up: a range of 0 to 20 by 5 gives 4, and 0 to 22 gives 5.
  const int64_t b = NonNegativeInteger(q) ? fZQToi64(&q) : fZQToi64(&q) + 1;
  const bool hiIsAnEdge = NonNegativeInteger(q) && b > 0;
  size_t j = 0;
  while (j < order.size() && LT(x[size_t(order[j])], lo)) ++j;
  while (j < order.size()) {
    const zqreal &v = x[size_t(order[j])];
    // The interval of v: the first whose edge lies above it; a value equal to hi belongs to the
    // interval whose edge is hi.
    int64_t w = 0;
    if (hiIsAnEdge && EQ(v, hi)) {
      // With lo = 0, hi = 20 and width 5, a value of 20 goes to interval 3, whose upper edge is
      // 20, instead of opening an interval of its own.
      w = b - 1;
    } else {
      const zqreal t = Trunc(Div(Sub(v, lo), width));
      // The quotient is a first guess that may be off by rounding; the two loops below correct it
      // against the real edges. The upper clamp lets a value far beyond the range land past b.
      w = std::clamp<int64_t>(fZQToi64(&t), 0, b + 1);
      while (w > 0 && LT(v, Edge(uint64_t(w - 1)))) --w;
      while (w <= b && !LT(v, Edge(uint64_t(w)))) ++w;
    }
    // The values are sorted, so once one lies past the last interval, the rest do too.
    if (w > b) break;
    const zqreal e = Edge(uint64_t(w));
    zqreal sum = ZQ_0;
    while (j < order.size()) {
      const zqreal &u = x[size_t(order[j])];
      // The second condition keeps values equal to hi in the bin that ends there, matching the
      // choice of w above.
      if (!(LT(u, e) || (EQ(u, hi) && EQ(e, hi)))) break;
      sum = Add(sum, f[size_t(order[j])]);
      ++j;
    }
    // Bins are added with rising edges, which the binary search in SnapTrace relies on.
    bins.push_back({e, sum});
  }
  return ERNone;
}

void CStatPlotBaseUI::HistData::IncorpNonFormulaInto(TDRect &rect) {
  for (size_t k = bins.size(); k-- > 0;) {
    PlotItems::MergeWhole(rect, bins[k].edge, bins[k].frequency);
    PlotItems::Merge(rect, Sub(bins[k].edge, width), ZQ_0);
  }
  PlotItems::Pad(rect.yY, ZQLit("0.1"));
  // Widens a narrow histogram to twelve bin widths in x. For 0 to 20 with width 5 the pad is (60 -
  // 20) / 2 = 20, giving -20 to 40 before the last padding; a range of twelve widths or more gets
  // none.
  zqreal pad = Div(Sub(Mul(ZQLit("12"), width), Sub(hi, lo)), ZQLit("2"));
  if (!LT(ZQ_0, pad)) pad = ZQ_0;
  TRange<zqreal> x{Round12(Sub(lo, pad)), Round12(Add(hi, pad))};
  PlotItems::Pad(x, ZQLit("0.05"));
  PlotItems::Merge(rect, x.lower, ZQ_NaN);
  PlotItems::Merge(rect, x.upper, ZQ_NaN);
}

void CStatPlotBaseUI::HistData::Draw(CSketchPlotter &plotter) {
  Cbitmap &target = plotter.Target();
  const long y0 = PlotItems::Row(plotter, ZQ_0);
  const unsigned outline = GetColorFG();
  for (size_t k = 0; k < bins.size(); ++k) {
    const long left = PlotItems::Column(plotter, Sub(bins[k].edge, width));
    const long right = PlotItems::Column(plotter, bins[k].edge);
    const long top = PlotItems::Row(plotter, bins[k].frequency);
    // The min and abs give a valid rectangle whichever side of the axis the bar lies on.
    target.Rect(left, std::min(y0, top), right - left, std::abs(y0 - top), outline,
                PlotItems::Fill(PlotItems::Shade(color, k)));
  }
}

// The traced index counts intervals, empty ones included, and is not a position in bins. The bin
// is therefore looked up by its edge, and an interval without a bin reads as frequency 0. The
// equality test works because both edges come from Edge.
void CStatPlotBaseUI::HistData::SnapTrace(zqreal &x, zqreal &y) {
  const uint32_t index = DataIndex();
  const zqreal t = Edge(index);
  x = Sub(t, Div(width, ZQLit("2")));
  y = ZQ_0;
  const auto found =
      std::lower_bound(bins.begin(), bins.end(), t, [](const TBin &b, const zqreal &e) { return LT(b.edge, e); });
  if (found != bins.end() && EQ(found->edge, t)) y = found->frequency;
}

bool CStatPlotBaseUI::HistData::Tracing_LeftRight(CItemSketch &sketch, long d) {
  CItemPlotUI &view = sketch.Items();
  const uint32_t last = LastIndex();
  // Worked out before Step changes the index, and in a signed wide type so that a negative d
  // cannot wrap. Drat_Tracing uses the flag to choose the closing bracket.
  atLastBin = (long long)view.getTracedDataIndex() + d >= (long long)last;
  const uint32_t index = PlotItems::Step(view, d, last);
  // V is the bin's centre.
  view.SetV(Round12(Sub(Edge(index), Div(width, ZQLit("2")))));
  return true;
}

uint32_t CStatPlotBaseUI::HistData::Trace_FindDataFromXY(CItemPlotUI &view, const TPix_ZQ_Real &p) {
  uint32_t index = 0;
  // A point at or left of lo selects interval 0 and leaves atLastBin as it was.
  if (LT(lo, p.x)) {
    atLastBin = !LT(p.x, hi);
    const zqreal t = Div(Sub(LT(p.x, hi) ? p.x : hi, lo), width);
    int64_t r = fZQToi64(&t);
    // A point exactly on an edge selects the interval to its left: with lo = 0 and width 5, x = 10
    // gives index 1, while x = 12 gives index 2.
    if (NonNegativeInteger(t)) --r;
    index = uint32_t(std::clamp<int64_t>(r, 0, UINT32_MAX - 1));
  }
  view.setTracedDataIndex(index);
  return index;
}

void CStatPlotBaseUI::HistData::Drat_Tracing(ABCCaption &caption, const CStrScaff_NC *s) {
  const zqreal a = Round12(Add(lo, Mul(FromLong(long(DataIndex())), width)));
  const zqreal b = Round12(Add(a, width));
  wchar_t label[96];
  const CStrScaff_NC l{95, label, label};
  label[0] = 0;
  l.Append(labelLetter);
  l.Paste(int(analysis + 1));
  l.Append(L'[');
  l.Paste(a);
  l.Append(L'\u2026');
  l.Paste(b);
  // Intervals are shown half open, as in 10 to 15 with a round bracket; the last one closes with a
  // square bracket because it also holds values equal to hi.
  l.Append(atLastBin ? L']' : L')');
  *l.position = 0;
  const long end = caption.DratText(s, label, 0);
  if (s) s->Append(L' ');
  caption.DratLabelVal(s, end + kLabelGap, caption.width, L"F: ", View().StrikeY());
}
