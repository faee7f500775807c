/*
 * Builds one scatter item for each checked analysis and runs the fit curves, the tracing and the
 * sketched fits on top of them. PreparatoryNote calls Prepare, which validates the data, rebuilds
 * the items and picks the one to trace; the fit formulas are reloaded only if that succeeds.
 * Items, formula mask and traced index all use the analysis number as their index. A finished
 * sketch returns through the fingerpainting tool to DoConferFit, which changes the data block and
 * replaces a single item without a full Prepare.
 */
#include "apps/statistics/stat2_plot.h"

#include <iterator>

#include "kit/core/app_core.h"
#include "kit/curve/formula_access.h"
#include "objects/core/exam_restrict.h"
#include "kit/plot/fit/fingerpaint.h"
#include "runtime/resfile.h"
#include "ui/windows/window_hooks.h"

namespace {

namespace S = Statistics2Var;
using CAT = Stats2VarConstantsAndTypes;
using TData = TStat2Data;
using TAccess = TFormulaAccess<TData>;

// The fit of analysis a, named after it.
void FitNameCB(long a, long, wchar_t *text, long room) { TAccess::GetNameCB(a, 0, text, room); }
const wchar_t *FitTextCB(long a, long) { return TAccess::GetDefnTextCB(a, CAT::FitFormula); }
TZQObj *FitDefnCB(long a, long) { return TAccess::GetDefnCB(a, CAT::FitFormula); }

// Null when the current plot view is of another type, so the menu callbacks test it before use.
CStat2VarPlotUI *View() { return dynamic_cast<CStat2VarPlotUI *>(ABCPlotUI::BaseThis()); }

// String 11285 is used while the fits are hidden or there is no such view, and 11286 while they
// are shown.
const wchar_t *FitLabel(const TMenuItem *) {
  const CStat2VarPlotUI *v = View();
  const wchar_t *text = CResourceFile::StringFromID(11285 + (v != nullptr && v->FitOn() ? 1 : 0), 0);
  return text != nullptr ? text : L"";
}
bool FitClick(const TMenuItem *, long) {
  if (CStat2VarPlotUI *v = View()) v->ToggleFit();
  return true;
}

// The unchecked cast relies on this table being served by CStat2VarPlotUI alone, through FcnTools.
void ToggleFitTool(ABCPlotUI &view) { static_cast<CStat2VarPlotUI &>(view).ToggleFit(); }
void SketchTool(ABCPlotUI &view) { ABCFingerpaintingFactory::TryToStart(static_cast<CPlotUI &>(view)); }

// A tool's code also has to be in the list of Fcn_CurrentlyAvailable.
const TFcnTool kTools[] = {
    {CStat2VarPlotUI::FcnFit, 11285, 0, nullptr, ToggleFitTool},
    {FcnSketch, 0x201B, 0x26, nullptr, SketchTool},
};

// Doesn't check the range of a; callers must pass a valid analysis number.
bool Checked(const TData &d, long a) { return (d.symb.group[a].flags & FormulaChecked) != 0; }

// The exam feature that blocks sketching.
constexpr uint16_t kSketchFeature = 0x26;

// The tool window: the trail in the colour of the analysis that receives the fit.
class CStat2VarFingerpainting : public ABCFingerpainting {
 public:
  CStat2VarFingerpainting(CStat2VarPlotUI &view, TData &data, long conferree)
      : ABCFingerpainting(view, conferree), stat(view), data(data) {}
  uint32_t TrailColor() override { return data.symb.group[conferree].brushes[0].AsRGB(); }
  void DoConferFit(const wchar_t *text) override { stat.DoConferFit(conferree, text); }
  long NextConferree() override { return stat.NaturalConferree(); }

 private:
  // Both members are references, so the tool must not outlive the view or the data block.
  CStat2VarPlotUI &stat;
  TData &data;
};

}  // namespace

const TMenuItem mi_stat2_fit = {FitLabel, 0, FitClick, nullptr};

const CFormulaDorm::TAccess CStat2VarPlotUI::fit_access = {0,
                                                           FitNameCB,
                                                           FitTextCB,
                                                           FitDefnCB,
                                                           nullptr,
                                                           CFormulaDorm::TAccess::ImmutableDefnCB,
                                                           CFormulaDorm::TAccess::OneBrushCB,
                                                           TAccess::GetBrushCB,
                                                           TAccess::SetBrushCB};

CStat2VarPlotUI::CStat2VarPlotUI(TStat2Data &data) : TDataPlotUI(data, CAT::NbAnalyses) {}

// Bit a of the mask stands for analysis a: fit formulas in analyses 0 and 2 give 5. The checked
// flag plays no part, so an unchecked analysis with a fit formula is in the set too.
void CStat2VarPlotUI::ReloadFits() {
  uint32_t mask = 0;
  for (long a = 0; a < CAT::NbAnalyses; ++a)
    if (data.symb.group[a].formulas[CAT::FitFormula].Obj() != nullptr) mask |= 1u << a;
  SetFormulas(&fit_access, mask);
}

// The flag is flipped first, because FitOn reads it back for each item below.
void CStat2VarPlotUI::ToggleFit() {
  data.grdata.flags ^= FitFlag;
  if (CApp *app = CurrentApp()) app->state |= AppStateSave | AppStatePlot;
  for (long a = 0; a < ItemCount(); ++a)
    if (auto *item = dynamic_cast<ScatterData *>(Item(a))) {
      item->showFit = FitOn();
      // A hidden curve can't be traced, so the trace goes back to the points. This has to be done
      // before Retrace.
      if (!item->showFit) item->traceFit = false;
    }
  if (IsTracing() && BaseSketch()) BaseSketch()->Retrace();
  if (WindowHooks.menuBar) WindowHooks.menuBar->flags |= Cwindow::kRepaint;
  Repaint();
}

// Leaves failed at -1 unless one analysis can be blamed. Codes up to ERInexact count as success
// here and in the callers.
Errors CStat2VarPlotUI::CheckDataErrors(long &failed) {
  failed = -1;
  bool any = false;
  for (long a = 0; a < CAT::NbAnalyses; ++a) any = any || Checked(data, a);
  if (!any) return ERNotEnoughDefinitions;
  if (const Errors e = S::CheckFits(CurrentApp(), &failed, nullptr, nullptr); e > ERInexact) return e;
  bool some = false;
  for (long a = 0; a < CAT::NbAnalyses; ++a) {
    if (!Checked(data, a)) continue;
    // A checked analysis with no rows is accepted if its Y is a constant, but it doesn't count as
    // data: if all the checked ones are like that, the result is ERInsufisantData.
    if (data.plot.fit[a].count == 0 && !(data.plot.fit[a].constFlags & (1u << CAT::Depen))) {
      failed = a;
      return ERStatDataNotEqual;
    }
    some = some || data.plot.fit[a].count > 0;
  }
  return some ? ERNone : ERInsufisantData;
}

std::unique_ptr<CStatPlotBaseUI::ScatterData> CStat2VarPlotUI::NewScatter(long a) {
  return std::make_unique<ScatterData>(a, data.symb.group[a].brushes[0].AsRGB(),
                                       std::make_unique<S::Stat2VarGetter>(CurrentApp(), false), S::AnalysisLetter,
                                       ConnectOn(), FitOn());
}

// The checks run before anything is deleted, so data that fails them leaves the earlier items and
// trace in place.
Errors CStat2VarPlotUI::Prepare(uint32_t, long &failed) {
  if (const Errors e = CheckDataErrors(failed); e > ERInexact) return e;
  ResetTrace(true);
  DeleteItems();
  for (long a = 0; a < CAT::NbAnalyses; ++a)
    if (Checked(data, a)) SetItem(a, NewScatter(a));
  // Starts the trace on the first analysis that has rows: if 1 is checked but has none and 2 has
  // some, 2 is chosen.
  for (long a = 0; a < CAT::NbAnalyses; ++a)
    if (Item(a) != nullptr && data.plot.fit[a].count > 0) {
      setTracedIndex(uint32_t(a));
      break;
    }
  // Asked once, before any item is prepared, so that all of them get the same answer.
  const bool autoscale = WillAutoscale();
  for (long a = 0; a < CAT::NbAnalyses; ++a) {
    if (Item(a) == nullptr) continue;
    if (const Errors e = Item(a)->Prepare(autoscale); e > ERInexact) {
      failed = a;
      // One failing item discards them all, so a partly prepared plot is never left behind.
      DeleteItems();
      return e;
    }
  }
  return ERNone;
}

void CStat2VarPlotUI::PreparatoryNote(uint32_t startFlags) {
  long failed = -1;
  const Errors code = Prepare(startFlags, failed);
  // Set before the calls below, since CheckItemTracing decides by this flag whether items may be
  // traced.
  prepared = code <= ERInexact;
  if (prepared) ReloadFits();
  FinishPreparation(startFlags, code, failed);
}

// Keeps the trace where it is if it still points at something that exists, and otherwise restarts
// it at the first item. With force it restarts without looking.
void CStat2VarPlotUI::CheckItemTracing(bool force) {
  if (!force) {
    const uint32_t a = getTracedIndex();
    auto *item = dynamic_cast<ScatterData *>(TracedItem());
    // The item is tested before its number is used to index the data. An unprepared view fails
    // only while tracing is on.
    bool valid = !(IsTracing() && !prepared) && item != nullptr && Checked(data, long(a)) && data.plot.fit[a].count > 0;
    if (valid && item->traceFit) {
      // On a curve the traced X has to lie within the window, both ends included: for -10 to 10, a
      // value of 10 stays and 10.5 restarts the trace.
      const TRange<zqreal> x = Sketch2D() ? Sketch2D()->Chart().xX : data.grdata.r.xX;
      const zqreal &v = State().tracingValue;
      valid = !fLT(&v, &x.lower) && !fLT(&x.upper, &v);
    } else if (valid) {
      // On points the traced value is a row index, so 4 rows allow 0 to 3.
      valid = getTracedDataIndex() < uint32_t(data.plot.fit[a].count);
    }
    if (valid) return;
  }
  ResetTrace(prepared && FirstItem() != NoItem);
  if (prepared) setTracedIndex(FirstItem());
}

// Goes by the formulas and not by the checked flag, so an unchecked analysis that still holds a
// formula is not overwritten.
long CStat2VarPlotUI::NaturalConferree() const {
  for (long a = 0; a < CAT::NbAnalyses; ++a) {
    bool empty = true;
    for (long k = 0; k < 4; ++k) empty = empty && data.symb.group[a].formulas[k].Obj() == nullptr;
    if (empty) return a;
  }
  return -1;
}

// Gives analysis n the traced analysis' X, Y and frequency and the sketched text as its user fit.
// Returns false, with nothing changed, if n is out of range, nothing is traced or there is no
// text.
bool CStat2VarPlotUI::DoConferFit(long n, const wchar_t *text) {
  const uint32_t traced = getTracedIndex();
  if (n < 0 || n >= CAT::NbAnalyses || traced >= uint32_t(CAT::NbAnalyses) || TracedItem() == nullptr ||
      text == nullptr)
    return false;
  auto &to = data.symb.group[n];
  auto &from = data.symb.group[traced];
  for (long k : {CAT::Indep, CAT::Depen, CAT::Freq}) {
    TZQObj *o = from.formulas[k].Obj();
    // Cleared even when the source has no such formula, so that no old frequency stays with the
    // new columns.
    to.formulas[k].Clear();
    if (o != nullptr) to.formulas[k].Set(o);
  }
  data.plot.fit[n].flags1 = S::TFit::HasFit | S::TFit::UserFitFlag;
  data.plot.fit[n]._fitType = uint16_t(CAT::UserFit);
  S::SetFitText(data, n, text, true);
  if (to.formulas[CAT::Indep].Obj() != nullptr && to.formulas[CAT::Depen].Obj() != nullptr) to.flags |= FormulaChecked;
  if (CApp *app = CurrentApp()) app->state |= AppStateSave | AppStatePlot;
  long failed = -1;
  S::CheckFits(CurrentApp(), &failed, nullptr, nullptr);
  auto item = NewScatter(n);
  // Prepared without autoscale, so the window in which the curve was sketched is kept.
  item->Prepare(false);
  SetItem(n, std::move(item));
  ReloadFits();
  // Comes after SetItem, because ToggleFit passes the flag to the items in place; the new one was
  // built with the fits still off.
  if (!FitOn()) ToggleFit();
  Repaint();
  return true;
}

ABCFingerpaintingFactory *CStat2VarPlotUI::NewFingerpaintingFactory() { return new CFingerpaintingFactory(*this); }

bool CStat2VarPlotUI::CFingerpaintingFactory::IsDisabled() const {
  return ExamIdBlocked(kSketchFeature) || stat.TracedItem() == nullptr;
}

void CStat2VarPlotUI::CFingerpaintingFactory::NewFingerpainting(long conferree) {
  TData *d = TData::Current();
  if (d == nullptr) return;
  auto *tool = new CStat2VarFingerpainting(stat, *d, conferree);
  tool->PostConstruction();
}

const TFcnTools &CStat2VarPlotUI::FcnTools() const {
  static const TFcnTools tools{kTools, std::size(kTools), nullptr};
  return tools;
}

// The list has no length, so FcnEnd must remain its last entry.
const uint8_t *CStat2VarPlotUI::Fcn_CurrentlyAvailable() const {
  static const uint8_t codes[] = {FcnFit, FcnSketch, FcnEnd};
  return codes;
}

// An item stays in place after its analysis is unchecked, until the next Prepare, so the flag is
// tested as well. Only the items' data widens the rectangle; IncorpFormula is empty, so the fit
// curves don't.
void CStat2VarPlotUI::CStat2VarAutoscale::CStat2VarComputer::IncorpNonFormula() {
  CItemPlotUI &view = Items();
  const TData *d = TData::Current();
  for (long a = 0; a < view.ItemCount(); ++a)
    if (CItemPlotUI::PlotData *item = view.Item(a); item != nullptr && d != nullptr && Checked(*d, a))
      item->IncorpNonFormulaInto(Rect());
}

// The second row is the first with the trace and goto keys blanked. The blanks hold their places,
// so Fit is the fourth key in both.
const ABCPlotUI::TMenus Statistics2Var::PlotMenus = {{
    {{&mi_zoom, &mi_trace, &mi_goto, &mi_stat2_fit, &mi_fcn, &mi_min_menu}, 0x8000, nullptr},
    {{&mi_zoom, &MenuItemNull, &MenuItemNull, &mi_stat2_fit, &mi_fcn, &mi_min_menu}, 0x8000, nullptr},
}};
const ABCPlotUI::TMenus Statistics2Var::DetailMenus = {{
    {{&mi_zoom, &mi_trace, &mi_copy_plot, &mi_stat2_fit, &mi_fcn, &mi_min_menu}, 0x8000, nullptr},
    {{&mi_zoom, &MenuItemNull, &mi_copy_plot, &mi_stat2_fit, &mi_fcn, &mi_min_menu}, 0x8000, nullptr},
}};
