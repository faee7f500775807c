#include "apps/sequence/sequence_plot.h"

#include "apps/framework/app_reels.h"
#include "apps/framework/graphing/graphing_views.h"
#include "apps/framework/graphing/parameter_plot.h"
#include "apps/sequence/sequence_num.h"
#include "apps/sequence/sequence_terms.h"
#include "decimal/constants.h"
#include "decimal/zq.h"
#include "plot/framebuffer/sketch_plotter.h"
#include "plot/view/split_layout.h"
#include "runtime/resfile.h"
#include "ui/windows/calc_hooks.h"
#include "widgets/chooser/choose2.h"

namespace Sequence {
namespace {

using TData = TSequenceData;
constexpr TStringID EmptyRangeText = 0x2610;

// The path of one sequence over a parameter t that runs by halves: at t = N the point of the term,
// at t = N + 1/2 the corner between the points of N and N + 1 (no corner when either has no term).
// Staircase points are (N, U(N)) with corners (N + 1, U(N)); cobweb points are (U(N), U(N)) with
// corners (U(N), U(N + 1)).
class CTermPathEvaluator : public ABCAccelEvaluator {
 public:
  CTermPathEvaluator(TData &data, long group, bool cobweb) : data(data), group(group), cobweb(cobweb) {}
  TPix_ZQ_Real Evaluate(const zqreal &t) override {
    const long n = zq::FloorToLong(t);
    const zqreal u = Term(n);
    if (fiInteger(&t)) return cobweb ? TPix_ZQ_Real{u, u} : TPix_ZQ_Real{zq::FromLong(n), u};
    const zqreal next = Term(n + 1);
    if (zqIsNaN(&u) || zqIsNaN(&next)) return {ZQ_NaN, ZQ_NaN};
    return cobweb ? TPix_ZQ_Real{u, next} : TPix_ZQ_Real{zq::FromLong(n + 1), u};
  }

 private:
  zqreal Term(long n) {
    if (n == lastIndex) return last;
    lastIndex = n;
    last = n < 0 || n > LargestPlottedIndex ? ZQ_NaN : EvalTerm(data, group, zq::FromLong(n), accel);
    if (cobweb) last = zq::Round12(last);
    return last;
  }
  TData &data;
  long group;
  bool cobweb;
  long lastIndex = -1;
  zqreal last = ZQ_NaN;
};

// The line y = x of the cobweb.
class CDiagonalEvaluator : public ABCEvaluator {
 public:
  TPix_ZQ_Real Evaluate(const zqreal &t) override { return {t, t}; }
};

zqreal Clamp(const zqreal &v, long lo, long hi) {
  const zqreal a = zq::FromLong(lo), b = zq::FromLong(hi);
  if (fLT(&v, &a)) return a;
  if (fLT(&b, &v)) return b;
  return v;
}

void StartLayout(const ABCPlotUI::TMenus &menus, uint32_t startFlags) {
  if (ABCPlotUI *old = ABCPlotUI::BaseThis()) old->Delete();
  TData *data = TData::Current();
  if (data == nullptr || !CPlotUI::CanOpen()) return;
  auto *view = new CSequencePlotUI(*data);
  view->SetFormulas(&SequenceAccess, data->symb.CheckedMask());
  view->SetMenus(&menus);
  view->Start(startFlags);
}

// Page 1 of Plot Setup: the N range, the window and the ticks, then the plot type.
constexpr std::array<TPlotSetupField, 8> MakeSetupFields() {
  using L = TGraphingLayout<TData>;
  const auto n = [](size_t within) { return L::Results(offsetof(Sequence::AppConstantsAndTypes::Plot, nN) + within); };
  const auto at = [](long x, long y, long width, TPlotSetupField f) {
    f.x = x;
    f.y = y;
    f.width = width;
    return f;
  };
  return {{
      at(62, 24, 122, {nullptr, n(offsetof(TRange<zqreal>, lower)), fFinIntGE0, 0x2608, 0, 0, 0, 0x2605, 0x2607}),
      at(191, 24, 122, {nullptr, n(offsetof(TRange<zqreal>, upper)), fFinIntGE0, 0x260A, 0, 0, 0, 0, 0x2609}),
      at(62, 50, 122, {nullptr, L::Window(offsetof(TDRect, xX.lower)), nullptr, 0, 0, 0, 0, 0x1C06, 0x2007}),
      at(191, 50, 122, {nullptr, L::Window(offsetof(TDRect, xX.upper)), nullptr, 0, 0, 0, 0, 0, 0x2008}),
      at(62, 76, 122, {nullptr, L::Window(offsetof(TDRect, yY.lower)), nullptr, 0, 0, 0, 0, 0x1C07, 0x2009}),
      at(191, 76, 122, {nullptr, L::Window(offsetof(TDRect, yY.upper)), nullptr, 0, 0, 0, 0, 0, 0x200A}),
      at(62, 102, 250, {nullptr, L::Tick(0), PlotSetupPositive, 0x2002, 0, 0, 0, 0x2001, 0x200B}),
      at(62, 128, 250, {nullptr, L::Tick(1), PlotSetupPositive, 0x2004, 0, 0, 0, 0x2003, 0x200C}),
  }};
}
constexpr std::array<TPlotSetupField, 8> SetupFields = MakeSetupFields();

const wchar_t *PlotTypeText(CChoose2 *, long i) { return CResourceFile::StringFromID(TStringID(0x2603 + i), 0); }
long TwoTypes(CChoose2 *, const TChoose2Obj *) { return 2; }
const TChoose2Item plot_type_item = {{Choose2Header(kChooseItem), nullptr}, PlotTypeText, 0, nullptr};
const TChoose2Container plot_types = {{Choose2Header(kChooseContainer), nullptr},
                                      nullptr,
                                      0,
                                      TChoose2Item::ClonesCB<plot_type_item>,
                                      TwoTypes,
                                      nullptr,
                                      0,
                                      nullptr};
constexpr TDialogChoose PlotTypeChoose() {
  TDialogChoose c{};
  c.x = 62;
  c.y = 154;
  c.width = 250;
  c.options = &plot_types;
  c.label.id = 0x2606;
  c.status = 0x260B;
  return c;
}

using Setup = TGraphingPlotSetup<TData, SetupFields>;

}  // namespace

CSequencePlotUI::CSequencePlotUI(TSequenceData &d) : data(d) { AnalyseOnFirstUse(data, CurrentApp()); }

TRange<zqreal> CSequencePlotUI::StoredVRange() const {
  zqreal lo = zq::Round12(data.plot.nN.lower), hi = zq::Round12(data.plot.nN.upper);
  if (zqIsNaN(&lo) || zqIsNaN(&hi)) return {ZQ_NaN, ZQ_NaN};
  lo = zq::FromLong(-zq::FloorToLong(zq::Neg(Clamp(lo, 0, LargestPlottedIndex))));
  hi = zq::FromLong(zq::FloorToLong(Clamp(hi, 0, LargestPlottedIndex)));
  return {lo, hi};
}

long CSequencePlotUI::GroupOf(uint64_t n) const { return n < formulas.MainCount() ? formulas.GroupSlot(long(n)) : -1; }

zqreal CSequencePlotUI::TraceStartIndex() const {
  const long g = GroupOf(LastTracedEQ());
  return g < 0 ? data.plot.nN.lower : zq::FromLong(data.StartIndex(g));
}

bool CSequencePlotUI::CanSetTraceTo(const zqreal &v) const {
  const zqreal start = TraceStartIndex();
  return zqIsFinite(&v) && fiInteger(&v) && fLE(&start, &v);
}

void CSequencePlotUI::DrawPlots(CSketchPlotter &plotter) {
  TRange<zqreal> range = StoredVRange();
  if (zqIsNaN(&range.lower) || fLT(&range.upper, &range.lower)) return;
  if (!Cobweb()) {
    // A staircase is drawn only where its steps can be seen, from the step that enters the window.
    const TRange<zqreal> &x = data.grdata.r.xX;
    if (zqIsFinite(&x.lower) && zqIsFinite(&x.upper)) {
      zqreal lo = zq::FromLong(zq::FloorToLong(x.lower));
      if (!fLT(&range.upper, &lo)) lo = zq::Sub(lo, ZQ_1);
      const zqreal hi = zq::FromLong(-zq::FloorToLong(zq::Neg(x.upper)));
      if (fLT(&range.lower, &lo)) range.lower = lo;
      if (fLT(&hi, &range.upper)) range.upper = hi;
      if (fLT(&range.upper, &range.lower)) return;
    }
  }
  if (Cobweb()) {
    const TRange<zqreal> &x = data.grdata.r.xX, &y = data.grdata.r.yY;
    const zqreal a = fLT(&x.lower, &y.lower) ? y.lower : x.lower, b = fLT(&x.upper, &y.upper) ? x.upper : y.upper;
    if (fLT(&a, &b)) {
      CDiagonalEvaluator diagonal;
      plotter.colour = 0x000000;
      plotter.FixedStepPlot({a, b}, diagonal, zq::Sub(b, a), true);
    }
  }
  for (uint64_t p = formulas.MainCount(); p-- > 0 && !plotter.Aborted();) {
    if (!plotter.Plots(p)) continue;
    const long g = GroupOf(p);
    plotter.colour = data.symb.group[g].Brush(0).AsRGB();
    CTermPathEvaluator path(data, g, Cobweb());
    plotter.FixedStepPlot(range, path, ZQ_p5, true);
  }
}

CPlotSketch *CSequencePlotUI::NewSketch(const Cbitmap::TDesktopPlan &plan) { return new CSequenceSketch(*this, plan); }

ABCPlotUI::ABCTable *CSequencePlotUI::NewTable(const Cbitmap::TDesktopPlan &plan) {
  Cbitmap::CPlan p(ABCTable::PlanFor(plan));
  return new CSequenceTable(p, *this);
}

zqreal CSequencePlotUI::CSequenceTable::DepColEval(long col, const CVals &vals, zqObj::CEvalAccel &accel) const {
  const long g = seq.GroupOf(uint64_t(col));
  return g < 0 ? ZQ_NaN : EvalTerm(seq.Data(), g, vals.x, accel);
}

void CSequencePlotUI::CSequenceTable::DoDepColText(CTextBundle &b, long col) const {
  if (!TermCellIsBlank(seq.Data(), seq.GroupOf(uint64_t(col)), b)) CTable::DoDepColText(b, col);
}

ABCPlotUI::CPlotSetupErr CSequencePlotUI::PlotSetupErrMessage(uint32_t startFlags) {
  const TRange<zqreal> range = StoredVRange();
  if (zqIsNaN(&range.lower) || fLT(&range.upper, &range.lower)) return {EmptyRangeText, {}};
  return CPopaPlotUI::PlotSetupErrMessage(startFlags);
}

void CSequencePlotUI::CSequenceSketch::SnapToTrace() {
  const long g = seq.GroupOf(seq.LastTracedEQ());
  if (g < 0) return;
  const zqreal start = seq.TraceStartIndex();
  if (fLT(&seq.State().tracingValue, &start)) seq.SetV(start);
  const zqreal v = seq.State().tracingValue;
  zqObj::CEvalAccel accel;
  const zqreal u = EvalTerm(seq.Data(), g, v, accel);
  if (seq.Cobweb())
    SetStrikeAndMoveCursors(u, u);
  else
    SetStrikeAndMoveCursors(v, u);
}

bool CSequencePlotUI::CSequenceSketch::Tracing_LeftRight(long step) {
  const zqreal start = seq.TraceStartIndex();
  const zqreal v = seq.State().tracingValue;
  if (step < 0 && !fLT(&start, &v)) {
    CalcWarning();
    return true;
  }
  zqreal moved = zq::Add(v, zq::FromLong(step));
  if (step <= 0 && fLT(&moved, &start)) moved = start;
  const zqreal last = zq::FromLong(LargestPlottedIndex);
  if (fLT(&last, &moved)) moved = last;
  seq.SetV(moved);
  SnapToTrace();
  return true;
}

zqreal CSequencePlotUI::CSequenceSketch::TableValueFor(const TPix_ZQ_Real &point) const {
  if (seq.Cobweb()) return ZQ_NaN;
  return zq::FromLong(zq::RoundToLong(point.x));
}

namespace Plot {

void Start(const TView *) { StartLayout(ParameterPlotMenus, 0); }
void StartDetail(const TView *) { StartLayout(ParameterDetailMenus, SplitLayout::LayoutDetail); }
void StartTable(const TView *) { StartLayout(ParameterTableMenus, SplitLayout::LayoutTable); }
void Exit(const TView *) {
  if (ABCPlotUI *view = ABCPlotUI::BaseThis()) view->Delete();
}
void SetupStart(const TView *view) { Setup::Start(view); }
void SetupExit(const TView *next) { Setup::Exit(next); }

}  // namespace Plot
}  // namespace Sequence

const TDialogChoose TSequenceData::PlotSetupChooses[1] = {Sequence::PlotTypeChoose()};

bool TSequenceData::HandlePlotSetupChoice(Cdialog *d, long event, TDialogEventCallBack *cb, long field) {
  TSequenceData *data = Current();
  if (data == nullptr) return false;
  constexpr long Field = long(kFieldChoose) << 8;
  switch (event) {
    case kDlgEvValueChanged:
      if (field != Field) return false;
      data->plot.nSeqPlotType = cb != nullptr && cb->chooseValue != 0 ? 1 : 0;
      MarkCurrentAppChanged(AppStateSave | AppStatePlot);
      return true;
    case kDlgEvUserReset:
      data->plot.nSeqPlotType = 0;
      MarkCurrentAppChanged(AppStateSave | AppStatePlot);
      [[fallthrough]];
    case kDlgEvReset:
      d->ChangeChooseFieldValue(0, long(data->plot.nSeqPlotType & 1));
      return false;
    case kDlgEvFieldReset:
      if (field != Field) return false;
      d->ChangeChooseFieldValue(0, 0);
      return true;
    default:
      return false;
  }
}
