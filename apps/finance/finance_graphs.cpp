// The Finance graphs: the amortization bars of the TVM worksheet and the cash-flow stems with
// their compounded running value, each prepared from the worksheet record, widening the autoscale,
// drawn, traced and captioned.
#include <algorithm>
#include <cwchar>

#include "apps/finance/finance_arrows.h"
#include "apps/finance/finance_cashflow.h"
#include "apps/finance/finance_plot.h"
#include "decimal/constants.h"
#include "decimal/packed.h"
#include "decimal/zq.h"
#include "numlib/finance_amort.h"
#include "numlib/finance_tvm.h"
#include "kit/plot/framebuffer/sketch_plotter.h"
#include "kit/plot/items/scatter_marks.h"
#include "runtime/resfile.h"
#include "ui/gfx/bitmap.h"
#include "ui/gfx/theme.h"
#include "decimal/realtext.h"

using namespace zq;

namespace {

// The labels of the traced series: the amortization's interest, principal and balance, the
// cash flow's amounts (the running values take the principal's label, as the table heads them).
constexpr TStringID kPrincipalLabel = 0x1814, kInterestLabel = 0x1815, kBalanceLabel = 0x1818, kAmountLabel = 0x1898;
// The colours the cash-flow stems start from: money received, money paid.
constexpr unsigned kInflow = 0x008000, kOutflow = 0xFF0000;
// The longest caption text of a cash-flow period.
constexpr size_t kCaptionRoom = 100;

zqreal Unpacked(uint64_t packed) {
  zqreal v;
  fUnpack(packed, &v);
  return v;
}
// Finiteness is tested first, so the integer and order tests see only real numbers. 0, 2.5, NaN
// and the infinities all fail; 1 and 12 pass.
bool WholeAtLeastOne(const zqreal &v) { return zqIsFinite(&v) && fiInteger(&v) && !fLT(&v, &ZQ_1); }
// Zero is ruled out separately and counts as not negative; so do NaN and the infinities.
bool Negative(const zqreal &v) { return zqIsFinite(&v) && !zqIsZero(&v) && fLT(&v, &ZQ_0); }
// A string the resources lack comes back as empty text, so callers can paste or format the result
// without a null test.
const wchar_t *Text(TStringID id) {
  const wchar_t *t = CResourceFile::StringFromID(id, 0);
  return t != nullptr ? t : L"";
}

// The series colour of figure k: four shades, then again.
unsigned Shade(unsigned colour, uint64_t k) { return PlotItems::Shade(colour, k); }

}  // namespace

// ---- Both graphs --------------------------------------------------------------------------------

int CFinancePlotUI::PlotData::Tracing_UpDown(CItemSketch &sketch, long, int traceInfo) {
  // Arriving on the graph keeps the current series; only a real up or down key gets past this
  // line.
  if (traceInfo == TraceArrives) return 0;
  // With two series numbered 0 and 1, flipping the low bit serves both directions, so up and down
  // do the same.
  series ^= 1;
  // A step of 0 leaves the traced index to the step routine unmoved, yet stores the value again,
  // now taken from the other series.
  Tracing_LeftRight(sketch, 0);
  if (ABCCaption *c = sketch.Items().Caption()) c->flags |= Cwindow::kRepaint;
  return 0;
}

uint32_t CFinancePlotUI::PlotData::Trace_FindDataFromXY(CItemPlotUI &view, const TPix_ZQ_Real &p) {
  // Counting an empty graph as one item keeps last at 0, since std::clamp needs an upper bound no
  // lower than its lower one.
  const long last = long(std::max<uint32_t>(Count(), 1)) - 1;
  long index = 0;
  if (zqIsFinite(&p.x)) {
    zqreal whole;
    fiIP(&p.x, &whole);
    index = std::clamp(FloorToLong(whole), 0L, last);
  } else if (p.x.kind == ZQKindPInf) {
    index = last;
  }
  view.setTracedDataIndex(uint32_t(index));
  return uint32_t(index);
}

// ---- The amortization graph ---------------------------------------------------------------------

CFinancePlotUI::TvmData::TvmData(const TFinanceData::TNumb &numb, unsigned mainColour, unsigned secondColour)
    : PlotData(KindAmortization, mainColour, secondColour), numb(numb), groupSize(numb.GSize) {}

zqreal CFinancePlotUI::TvmData::A(uint32_t i) const { return i < Count() ? Unpacked(items[i].a) : ZQ_NaN; }
zqreal CFinancePlotUI::TvmData::B(uint32_t i) const { return i < Count() ? Unpacked(items[i].b) : ZQ_NaN; }

Errors CFinancePlotUI::TvmData::Prepare(bool) {
  items.clear();
  const TFinanceData::TNumb &n = numb;
  const bool begin = zqIsFinite(&n.BEG) && zqIsZero(&n.BEG);
  // The number of groups, checked before anything is held: N / GSize rounded up.
  const zqreal groups = Round12(Div(n.NbPmt, groupSize));
  const zqreal limit = FromLong(long(MaxItems));
  // The quotient was formed before the group size was checked; a zero or fractional size is
  // refused here, before that quotient is used to reserve storage.
  if (!WholeAtLeastOne(groupSize) || !zqIsFinite(&groups) || fLT(&limit, &groups)) return ERInvalidInput;
  zqreal whole;
  fiIP(&groups, &whole);
  // The extra place holds a last, partial group: 30 payments in groups of 12 give 2.5, so 2 + 1
  // places.
  items.reserve(size_t(FloorToLong(whole)) + 1);
  // Decides what A holds for the whole graph. PV 0, or PV and a non-zero PMT of the same sign,
  // means savings and bars of the balance; PV 10000 with PMT -200 means a loan and bars of the
  // principal.
  savings = zqIsZero(&n.PV) || (Negative(n.PV) == Negative(n.PMT) && !zqIsZero(&n.PMT));
  if (savings) {
    zqreal fv;
    // Codes up to ERInexact count as success, here and after the loop below, so a merely inexact
    // result does not stop the graph.
    if (const Errors e = TVMFV(&n.NbPmt, &n.IPYR, &n.PV, &n.PMT, &fv, &n.PPYR, &n.CPYR, begin); e > ERInexact) return e;
  }
  const zqreal first = ZQ_1;
  // The loop reports each group through AddGroup, which casts the pointer passed last back to
  // TvmData; the two arguments must stay matched.
  const Errors e = TVMAMORTLoop(&first, &groupSize, &n.NbPmt, &n.IPYR, &n.PV, &n.PMT, &n.PPYR, &n.CPYR, begin,
                                int(CurrentNumberModes().displayPrecision), AddGroup, this);
  if (e > ERInexact) {
    // Groups collected before the failure are dropped, so no partial amortization stays behind to
    // be drawn.
    items.clear();
    return e;
  }
  return ERNone;
}

Errors CFinancePlotUI::TvmData::AddGroup(void *graph, const zqreal *first, const zqreal *last, const zqreal *balance,
                                         const zqreal *principal, const zqreal *interest) {
  auto *self = static_cast<TvmData *>(graph);
  if (self->items.size() > MaxItems) return ERInvalidInput;
  // Signs are removed because the bars stack upward from zero; payments made and received would
  // otherwise point different ways.
  const zqreal a = Abs(self->savings ? *balance : *principal), b = Abs(*interest);
  // The payment numbers are held at 0 or above before the cast, as a negative long would wrap to a
  // huge uint32_t.
  self->items.push_back(
      {uint32_t(std::max(0L, FloorToLong(*first))), uint32_t(std::max(0L, FloorToLong(*last))), fPack(&a), fPack(&b)});
  return ERNone;
}

void CFinancePlotUI::TvmData::IncorpNonFormulaInto(TDRect &rect) {
  PlotItems::Merge(rect, ZQ_0, ZQ_0);
  const zqreal count = FromLong(long(Count()));
  // The count test also protects Count() - 1 from wrapping. Only the first and last bars are
  // sampled, each by its stacked height; a single bar is simply merged twice.
  if (Count() > 0)
    for (uint32_t i : {0u, Count() - 1}) {
      const zqreal top = Round12(Add(A(i), B(i)));
      if (!zqIsNaN(&top)) PlotItems::Merge(rect, count, top);
    }
  PlotItems::Pad(rect.yY, Div(ZQ_1, FromLong(20)));
  PlotItems::Pad(rect.xX, Div(ZQ_1, FromLong(30)));
}

// Bar i spans x from i to i + 1. Its interest stands on the zero line in the main colour, and the
// principal or balance is stacked on top in the second colour.
void CFinancePlotUI::TvmData::Draw(CSketchPlotter &plotter) {
  Cbitmap &target = plotter.Target();
  const unsigned border = GetColorFG();
  const long y0 = PlotItems::Row(plotter, ZQ_0);
  long xl = PlotItems::Column(plotter, ZQ_0);
  for (uint32_t i = 0; i < Count() && !plotter.Aborted(); ++i) {
    const long xr = PlotItems::Column(plotter, FromLong(long(i) + 1));
    const long yB = PlotItems::Row(plotter, B(i)), yTop = PlotItems::Row(plotter, Add(A(i), B(i)));
    target.Rect(xl, std::min(y0, yB), xr - xl, std::abs(yB - y0), border, PlotItems::Fill(Shade(mainColour, i)));
    target.Rect(xl, std::min(yB, yTop), xr - xl, std::abs(yTop - yB), border, PlotItems::Fill(Shade(secondColour, i)));
    // The right edge is reused as the next left edge, so neighbouring bars meet without a gap or
    // overlap from rounding.
    xl = xr;
  }
}

void CFinancePlotUI::TvmData::SnapTrace(zqreal &x, zqreal &y) {
  if (Count() == 0) return;
  const uint32_t i = std::min(DataIndex(), Count() - 1);
  // The middle of the bar: bar 0 covers 0 to 1 and is traced at 0.5.
  x = Add(FromLong(long(i)), ZQLit("0.5"));
  // Series 1 is marked at the top of the stack, not at its own size. With A 300 and B 50 the
  // cursor sits at 350.
  y = series == 1 ? Add(A(i), B(i)) : B(i);
}

bool CFinancePlotUI::TvmData::Tracing_LeftRight(CItemSketch &sketch, long d) {
  if (Count() == 0) return true;
  const uint32_t i = PlotItems::Step(sketch.Items(), d, Count() - 1);
  // Unlike the cursor height, the stored value is the segment alone: 300 in that example, not 350.
  sketch.Items().SetV(series == 1 ? A(i) : B(i));
  return true;
}

void CFinancePlotUI::TvmData::Drat_Tracing(ABCCaption &caption, const CStrScaff_NC *s) {
  if (Count() == 0) return;
  const TItem &item = items[std::min(DataIndex(), Count() - 1)];
  wchar_t group[48];
  // A room of 47 in a buffer of 48 leaves the place for the terminator written after the last
  // paste.
  const CStrScaff_NC g{47, group, group};
  g.Paste(L"P[");
  g.Paste(item.first);
  g.Append(L'\u2026');
  g.Paste(item.last);
  g.Append(L']');
  *g.position = 0;
  wchar_t label[48];
  std::swprintf(label, 48, L"%ls:", Text(series == 1 ? (savings ? kBalanceLabel : kPrincipalLabel) : kInterestLabel));
  const long end = caption.DratText(s, group, 0);
  if (s) s->Append(L' ');
  // For series 1 the cursor height includes the interest beneath, so the value is read from A.
  // Interest starts at zero, so its height is already its value.
  const zqreal value = series == 1 ? A(DataIndex()) : View().StrikeY();
  caption.DratLabelVal(s, end + caption.DratTextAdvance(L"  "), caption.width, label, value);
}

// ---- The cash-flow graph ------------------------------------------------------------------------

CFinancePlotUI::CashflowData::CashflowData(const TFinanceData::TNumb::TCashFlow &flows, unsigned mainColour,
                                           unsigned secondColour)
    : PlotData(KindCashflow, mainColour, secondColour), flows(flows) {}

zqreal CFinancePlotUI::CashflowData::Amount(uint32_t k) const { return k < Count() ? Unpacked(amounts[k]) : ZQ_NaN; }
zqreal CFinancePlotUI::CashflowData::Running(uint32_t k) const { return k < Count() ? Unpacked(running[k]) : ZQ_NaN; }

Errors CFinancePlotUI::CashflowData::Prepare(bool) {
  amounts.clear();
  running.clear();
  flowOf.clear();
  placeIn.clear();
  // Every count is checked, and the periods counted, before one is expanded.
  const long n = flows.FlowCount();
  const zqreal limit = FromLong(long(MaxItems));
  zqreal total = ZQ_0;
  for (long k = 0; k < n; ++k) {
    const zqreal count = Finance::FlowField(flows, k, 1);
    if (!WholeAtLeastOne(count)) return ERInvalidN;
    total = Add(total, count);
    // Testing the sum after each flow stops an oversized count before it is converted to a long or
    // used to reserve memory.
    if (fLT(&limit, &total)) return ERInvalidInput;
  }
  const size_t periods = size_t(FloorToLong(total));
  amounts.reserve(periods);
  running.reserve(periods);
  flowOf.reserve(periods);
  placeIn.reserve(periods);
  // The yearly percentage becomes a factor per period: 12 with 12 periods a year gives 1 + 12 / 12
  // / 100 = 1.01.
  const zqreal growth = Add(ZQ_1, Div(Div(flows.InvestInt, flows.CFPYR), FromLong(100)));
  zqreal value = ZQ_0;
  for (long k = 0; k < n; ++k) {
    const zqreal amount = Finance::FlowField(flows, k, 0);
    const long count = FloorToLong(Finance::FlowField(flows, k, 1));
    const uint64_t packed = fPack(&amount);
    for (long p = 1; p <= count; ++p) {
      // The earlier value grows by one period before the new amount joins it. At 1.01, a flow of
      // -1000 followed by 300 twice runs -1000, -710, -417.1.
      value = Add(Mul(value, growth), amount);
      // The four vectors grow together, one entry per period, and share one index. Flow numbers
      // start at 0, places within a flow at 1.
      amounts.push_back(packed);
      running.push_back(fPack(&value));
      flowOf.push_back(uint32_t(k));
      placeIn.push_back(uint32_t(p));
    }
  }
  return ERNone;
}

void CFinancePlotUI::CashflowData::IncorpNonFormulaInto(TDRect &rect) {
  if (Count() == 0) return;
  PlotItems::Merge(rect, ZQ_0, ZQ_0);
  for (uint32_t k = 0; k < Count(); ++k) {
    PlotItems::Merge(rect, ZQ_0, Amount(k));
    PlotItems::Merge(rect, ZQ_0, Running(k));
  }
  // The right edge lies one period past the last stem, which stands at Count() - 1.
  PlotItems::Merge(rect, FromLong(long(Count())), ZQ_0);
  PlotItems::Pad(rect.yY, ZQLit("0.1"));
  PlotItems::Pad(rect.xX, ZQLit("0.05"));
}

void CFinancePlotUI::CashflowData::Draw(CSketchPlotter &plotter) {
  Cbitmap &target = plotter.Target();
  const unsigned background = GetColorBG() & 0xFFFFFFu;
  const long y0 = PlotItems::Row(plotter, ZQ_0);
  // Receipts and payments count their shades separately, so each direction runs through its own
  // sequence however the two alternate.
  uint64_t inflows = 0, outflows = 0;
  long px = 0, py = 0;
  for (uint32_t k = 0; k < Count() && !plotter.Aborted(); ++k) {
    const zqreal amount = Amount(k);
    // Only an amount above zero points up; a zero or NaN amount takes the outflow colour and the
    // downward arrow.
    const bool up = !zqIsNaN(&amount) && fLT(&ZQ_0, &amount);
    const unsigned colour = up ? Shade(kInflow, inflows++) : Shade(kOutflow, outflows++);
    const long x = PlotItems::Column(plotter, FromLong(long(k))), y = PlotItems::Row(plotter, amount);
    // Three adjacent lines make a stem three pixels wide, centred on the period's column.
    for (long dx = -1; dx <= 1; ++dx) target.Line(x + dx, y0, 0, x + dx, y, 0, colour, colour, nullptr);
    Finance::DrawArrowHead(target, x - Finance::ArrowSize / 2, y - Finance::ArrowSize / 2, up, colour, background);
    const long ry = PlotItems::Row(plotter, Running(k));
    ScatterMarks::Draw(target, ScatterMarks::dot, x, ry, mainColour, background);
    // Joins this running value to the previous one; the first period has none, and px and py are
    // not yet set to a point.
    if (k > 0) target.Line(px, py, 0, x, ry, 0, plotter.colour, plotter.colour, nullptr);
    px = x;
    py = ry;
  }
}

void CFinancePlotUI::CashflowData::SnapTrace(zqreal &x, zqreal &y) {
  if (Count() == 0) return;
  const uint32_t k = std::min(DataIndex(), Count() - 1);
  x = FromLong(long(k));
  y = series == 1 ? Running(k) : Amount(k);
}

bool CFinancePlotUI::CashflowData::Tracing_LeftRight(CItemSketch &sketch, long d) {
  if (Count() == 0) return true;
  const uint32_t k = PlotItems::Step(sketch.Items(), d, Count() - 1);
  sketch.Items().SetV(series == 1 ? Running(k) : Amount(k));
  return true;
}

void CFinancePlotUI::CashflowData::Drat_Tracing(ABCCaption &caption, const CStrScaff_NC *s) {
  if (Count() == 0) return;
  const uint32_t k = std::min(DataIndex(), Count() - 1);
  wchar_t text[kCaptionRoom + 1];
  const CStrScaff_NC t{long(kCaptionRoom), text, text};
  // The running value is the balance of the flows so far with their reinvestment.
  t.Paste(Text(series == 1 ? kBalanceLabel : kAmountLabel));
  t.Append(L'(');
  t.Paste(flowOf[k]);
  const zqreal count = Finance::FlowField(flows, long(flowOf[k]), 1);
  // The place within the flow appears only for a repeated flow: (2,3) is the third repeat of flow
  // 2, while a flow with count 1 shows just (2).
  if (!EQ(count, ZQ_1)) {
    t.Append(L',');
    t.Paste(placeIn[k]);
  }
  t.Paste(L"): ");
  t.Paste(series == 1 ? Running(k) : Amount(k));
  *t.position = 0;
  caption.DratText(s, text, 0);
}
