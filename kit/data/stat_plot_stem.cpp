// The stem-and-leaf display: the values' leading digits as stems, their next digit as leaves, drawn
// as text in the cells of the chart.
#include <algorithm>

#include "kit/data/stat_plot_kinds.h"
#include "decimal/convert.h"
#include "decimal/transcendental.h"
#include "decimal/zq.h"
#include "kit/plot/framebuffer/sketch_plotter.h"
#include "ui/gfx/bitmap.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"

using namespace zq;

namespace {

// The largest font size index of the display's text.
constexpr long kLargestFont = 7;
// The thickness of the display's bars in pixels.
constexpr long kBar = 3;

zqreal IP(const zqreal &v) {
  zqreal r;
  fiIP(&v, &r);
  return r;
}
zqreal FP(const zqreal &v) {
  zqreal r;
  fiFP(&v, &r);
  return r;
}
// The decimal exponent of v's scientific form; 0 for zero.
long Exponent(const zqreal &v) { return zqIsFinite(&v) && !zqIsZero(&v) ? long(v.exp) : 0; }
// Exponents of 0 and below give 1, as the loop does not run.
zqreal PowerOfTen(long e) {
  zqreal p = ZQ_1;
  for (long k = 0; k < e; ++k) p = Mul(p, ZQ_10);
  return p;
}

}  // namespace

// Turns the sorted values into rows of packed leaves. The values 12, 15, 31 and 47 have a range of
// 35, whose exponent is 1, so the unit is 10 and the scaled values are 1.2, 1.5, 3.1 and 4.7. The
// stems are 1, 2, 3 and 4, with stem 2 empty.
Errors CStatPlotBaseUI::StemLeafData::Prepare(bool) {
  TruncateRows(0);
  maxLeaves = 0;
  const std::vector<long> order = SortedRows();
  if (order.empty()) return ERNone;
  const zqreal lo = Value(order.front()), hi = Value(order.back());
  const long e = Exponent(Sub(hi, lo));
  unit = e > 0 ? PowerOfTen(e) : ZQ_1;
  const zqreal step = splitStems ? ZQLit("0.5") : ZQ_1;
  // The bound is the end of the open stem and does not belong to it. For a lowest value of 12 it
  // starts at 1 + 1 = 2, or at 1.5 with split stems.
  zqreal bound = Add(IP(Div(lo, unit)), step);
  bool opened = false;
  for (long row : order) {
    zqreal v, scaled = Div(Value(row), unit);
    // Rounding to one decimal comes before the stem is chosen, so 19.7 becomes 2.0 and goes to
    // stem 2 with leaf 0.
    firnd(&scaled, 1, &v);
    // Moves the bound on until v lies below it. The NaN test is needed because a NaN never gets
    // below a bound and the loop would not end.
    while (!LT(v, bound) && !zqIsNaN(&v)) {
      bound = Add(bound, step);
      opened = false;
      // A stem that v passes over still gets an empty row, so gaps in the data stay visible. From
      // 1.5 to 3.1 the bound goes to 3, which adds stem 2, and then to 4, which adds nothing.
      if (!rows.empty() && !LT(v, bound)) rows.push_back({IP(Sub(bound, step)), {}});
    }
    if (!opened) {
      rows.push_back({IP(v), {}});
      opened = true;
    }
    // The sign is dropped from the fraction, as the stem carries it: 4.7 and -4.7 both have the
    // leaf 7.
    const zqreal digit = IP(Mul(Abs(FP(v)), ZQ_10));
    // The digit sits above kDigitShift and the data row in the bits of kRowMask, so a traced leaf
    // leads back to its value.
    rows.back().leaves.push_back(uint32_t(fZQToi64(&digit) & 0xFF) << kDigitShift | (uint32_t(row) & kRowMask));
  }
  for (const TRow &r : rows) maxLeaves = std::max<int32_t>(maxLeaves, int32_t(r.leaves.size()));
  return ERNone;
}

long CStatPlotBaseUI::StemLeafData::LeafCount() const {
  long n = 0;
  for (const TRow &r : rows) n += long(r.leaves.size());
  return n;
}

bool CStatPlotBaseUI::StemLeafData::Locate(uint32_t index, size_t &row, size_t &position) const {
  // The index counts leaves row after row, and k runs on across the rows. An index past the end
  // still answers true, with row and position left at the last leaf. False means that there are no
  // leaves at all.
  bool found = false;
  uint32_t k = 0;
  for (size_t i = 0; i < rows.size(); ++i)
    for (size_t j = 0; j < rows[i].leaves.size(); ++j, ++k) {
      row = i;
      position = j;
      found = true;
      if (k == index) return true;
    }
  return found;
}

void CStatPlotBaseUI::StemLeafData::IncorpNonFormulaInto(TDRect &rect) {
  // One unit is one character cell. Four rows with at most 2 leaves merge the corners (3, 5) and
  // (-2, -2), which leaves room for the stems left of 0 and for the key below the base.
  PlotItems::Merge(rect, FromLong(maxLeaves + 1), FromLong(long(rows.size()) + 1));
  PlotItems::Merge(rect, FromLong(-2), FromLong(-2));
  const zqreal third = Div(ZQ_1, ZQLit("30"));
  PlotItems::Pad(rect.yY, third);
  PlotItems::Pad(rect.xX, third);
}

void CStatPlotBaseUI::StemLeafData::KeyText(const CStrScaff_NC &s) const {
  if (rows.empty() || rows.back().leaves.empty()) return;
  const long digit = long(rows.back().leaves.front() >> kDigitShift);
  s.Paste(rows.back().stem);
  s.Append(L'|');
  s.Append(wchar_t(L'0' + digit));
  s.Paste(L" = ");
  // The last stem 4 with leaf 7 and unit 10 reads "4|7 = 47", from 4 * 10 + 7 * 10 / 10.
  s.Paste(Round12(Add(Mul(rows.back().stem, unit), Div(Mul(FromLong(digit), unit), ZQ_10))));
}

void CStatPlotBaseUI::StemLeafData::Draw(CSketchPlotter &plotter) {
  if (rows.empty()) return;
  Cbitmap &target = plotter.Target();
  const long w = PlotItems::Column(plotter, ZQ_1) - PlotItems::Column(plotter, ZQ_0);
  const long h = PlotItems::Row(plotter, ZQ_0) - PlotItems::Row(plotter, ZQ_1);
  long font = 0;
  // The largest size whose height fits a row wins. If none fits, font stays 0 and the bars are
  // drawn without text.
  for (long k = 1; k <= kLargestFont; ++k) {
    long tw = 0, th = 0;
    target.TextSize(L"8", &tw, &th, k, LONG_MAX, LONG_MAX, 0, 0, 0);
    if (th <= h) font = k;
  }
  const long n = long(rows.size());
  const zqreal top = FromLong(n);
  const long x0 = PlotItems::Column(plotter, ZQ_0), yTop = PlotItems::Row(plotter, top),
             yBase = PlotItems::Row(plotter, ZQ_0);
  target.Rect(x0 - 1, yTop, kBar, yBase - yTop + 1, color, color);
  const long xLeft = PlotItems::Column(plotter, FromLong(-1));
  target.Rect(xLeft, yTop - 1, PlotItems::Column(plotter, ZQLit("2")) - xLeft, kBar, color, color);
  target.Rect(xLeft, yBase - 1, PlotItems::Column(plotter, FromLong(maxLeaves)) - xLeft, kBar, color, color);
  if (font == 0) return;
  const long half = FontGetHeight(font) / 2;
  const unsigned flags = unsigned(font) | kTextAnchored | kTextCentre | kTextDrawOverflow;
  for (long i = 0; i < n; ++i) {
    const unsigned shade = PlotItems::Shade(color, uint64_t(i));
    // Row 0 is at the top: row i fills the cell from n - i down to n - i - 1, and its text is
    // centred in that height.
    const long y = PlotItems::Row(plotter, FromLong(n - i)) + h / 2 - half;
    wchar_t text[32];
    const CStrScaff_NC st{31, text, text};
    st.Paste(rows[size_t(i)].stem);
    *st.position = 0;
    target.TextOut(text, PlotItems::Column(plotter, ZQLit("-0.5")), y, CTextOutFlags{w, 3, flags, shade, GetColorBG()},
                   nullptr, nullptr);
    for (size_t j = 0; j < rows[size_t(i)].leaves.size(); ++j) {
      const wchar_t digit[2] = {wchar_t(L'0' + (rows[size_t(i)].leaves[j] >> kDigitShift)), 0};
      target.TextOut(digit, PlotItems::Column(plotter, Add(FromLong(long(j)), ZQLit("0.5"))), y,
                     CTextOutFlags{w, 1, flags, shade, GetColorBG()}, nullptr, nullptr);
    }
  }
  wchar_t key[64];
  const CStrScaff_NC k{63, key, key};
  KeyText(k);
  *k.position = 0;
  target.TextOut(key, x0 + w / 4, yBase + h / 2 - half,
                 CTextOutFlags{LONG_MAX, LONG_MAX, unsigned(font) | kTextDrawOverflow, color, GetColorBG()}, nullptr,
                 nullptr);
}

void CStatPlotBaseUI::StemLeafData::SnapTrace(zqreal &x, zqreal &y) {
  size_t row = 0, position = 0;
  if (!Locate(DataIndex(), row, position)) return;
  const long count = LeafCount();
  // Locate has already answered with the last leaf, so the view's index is brought back to match
  // it.
  if (long(DataIndex()) >= count) View().setTracedDataIndex(uint32_t(count - 1));
  x = Add(FromLong(long(position)), ZQLit("0.5"));
  // The mark stands near the top of the leaf's cell: with 4 rows, row 0 gives 3 + 0.9 = 3.9.
  y = Add(FromLong(long(rows.size()) - 1 - long(row)), ZQLit("0.9"));
}

bool CStatPlotBaseUI::StemLeafData::Tracing_LeftRight(CItemSketch &sketch, long d) {
  PlotItems::Step(sketch.Items(), d, uint32_t(std::max(1L, LeafCount()) - 1));
  return true;
}

uint32_t CStatPlotBaseUI::StemLeafData::Trace_FindDataFromXY(CItemPlotUI &view, const TPix_ZQ_Real &p) {
  uint32_t best = 0, k = 0;
  zqreal nearest = ZQ_Max;
  const long n = long(rows.size());
  for (long i = 0; i < n; ++i)
    for (size_t j = 0; j < rows[size_t(i)].leaves.size(); ++j, ++k) {
      // Leaves are measured from their cell centres, at j + 0.5 across and n - 0.5 - i up. Here k
      // counts as it does in Locate, so best can serve as the traced index.
      const zqreal dx = Sub(Add(FromLong(long(j)), ZQLit("0.5")), p.x);
      const zqreal dy = Sub(Sub(FromLong(n), Add(ZQLit("0.5"), FromLong(i))), p.y);
      const zqreal d = Add(Mul(dx, dx), Mul(dy, dy));
      if (LT(d, nearest)) {
        nearest = d;
        best = k;
      }
    }
  view.setTracedDataIndex(best);
  return best;
}

void CStatPlotBaseUI::StemLeafData::Drat_Tracing(ABCCaption &caption, const CStrScaff_NC *s) {
  size_t row = 0, position = 0;
  if (!Locate(DataIndex(), row, position)) return;
  // The low bits give the row in the data, so the caption shows the value itself and not the
  // rounded stem and leaf.
  const long dataRow = long(rows[row].leaves[position] & kRowMask);
  wchar_t label[96];
  const CStrScaff_NC l{95, label, label};
  PasteLabel(l, L'H', analysis);
  l.Append(L'[');
  l.Paste(int(DataIndex() + 1));
  l.Paste(L"]: ");
  l.Paste(getter->RowSecond(long(analysis), dataRow));
  *l.position = 0;
  caption.DratText(s, label, 0);
}
