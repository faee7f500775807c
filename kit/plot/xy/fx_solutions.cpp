// Computed solutions of graphs over X: a root, an extremum or an intersection of the traced
// formula searched from the tracing value, shown as a mode with a caption of its own and a menu
// whose OK (or Esc, Enter, ON, an arrow) returns the view to its normal caption and menu; and the
// chooser of the other curve of an intersection.
#include <cwchar>

#include "decimal/strscaff.h"
#include "objects/core/buildins.h"
#include "kit/plot/tools/solutions.h"
#include "kit/plot/xy/fx_plot_ui.h"
#include "runtime/resfile.h"
#include "ui/events/key_codes.h"
#include "ui/windows/window_hooks.h"
#include "widgets/chooser/choose2.h"
#include "widgets/chooser/choose2_obj.h"

namespace {

constexpr TStringID kStrOK = 3, kStrXAxis = 0x1C49, kStrIonTitle = 0x2019;
constexpr long kChooserKey = 5;

// Null when the current view is not one of graphs over X. The chooser callbacks are given no view,
// so they look it up here and must handle null.
CFXPlotUI *View() { return dynamic_cast<CFXPlotUI *>(ABCPlotUI::BaseThis()); }

bool SolnOK(const TMenuItem *, long) {
  if (auto *view = dynamic_cast<CFXPlotUI *>(ABCPlotUI::BaseThis())) view->Soln_OK();
  return true;
}

const TMenuItem mi_soln_ok{nullptr, kStrOK, SolnOK, nullptr};
const TMenuStructure soln_menu{
    {&mi_toggle_barberpoles, nullptr, nullptr, nullptr, nullptr, &mi_soln_ok}, 0x801E, nullptr};
const TMenuStructure no_soln_menu{{nullptr, nullptr, nullptr, nullptr, nullptr, &mi_soln_ok}, 0x801F, nullptr};

// The row's text is built in the view's chooserLine, so the pointer returned is good only until
// the next formula row is asked for.
const wchar_t *EQChooseLine(CChoose2 *, long index) {
  CFXPlotUI *v = View();
  if (!v) return L"";
  const uint64_t n = v->OtherOfRow(index);
  if (n >= v->FormulaCount()) {
    const wchar_t *t = CResourceFile::StringFromID(kStrXAxis, 0);
    return t ? t : L"";
  }
  wchar_t *const line = v->chooserLine;
  line[0] = 0;
  v->EQLHS(line, CFXPlotUI::kChooserTextRoom, n, L"=");
  const long slot = v->Formulas().GroupSlot(long(n));
  const wchar_t *defn = v->Access() && v->Access()->GetDefnText ? v->Access()->GetDefnText(slot, 0) : nullptr;
  const long have = long(wcslen(line));
  // wcsncat writes its terminator beyond the count, hence the 1 taken off: with 3 characters
  // already in the line it may add 156, and 3 + 156 + 1 just fills the room of 160.
  if (defn) wcsncat(line, defn, size_t(CFXPlotUI::kChooserTextRoom - 1 - have));
  return line;
}

const TChoose2Item ci_item{{Choose2Header(kChooseItem), nullptr}, EQChooseLine, 0, nullptr};

const wchar_t *Ion_GetTitle(CChoose2 *, long) { return FXOtherFormulas::EQChooseTitle(kStrIonTitle); }

const TChoose2Container ion_chooser{{Choose2Header(kChooseContainer, 0, kChooseNoHelp, kChooseTitle), nullptr},
                                    nullptr,
                                    0,
                                    FXOtherFormulas::EQChooseItem,
                                    FXOtherFormulas::NumEQChooseItems,
                                    Ion_GetTitle,
                                    0,
                                    nullptr};

// Hands back events other than a choice unchanged. The chosen row arrives as an integer packed in
// the pointer. The chooser is closed before Ion_OK, which puts up the result's own caption and
// menu.
long IonChooserEvent(CChoose2 *chooser, long event, void *param) {
  if (event != kChooseEvChoose) return event;
  const long n = static_cast<long>(reinterpret_cast<intptr_t>(param));
  chooser->CloseAll();
  if (CFXPlotUI *v = View()) v->Ion_OK(n);
  return 0;
}

}  // namespace

namespace FXOtherFormulas {

const wchar_t *EQChooseTitle(TStringID id) {
  CFXPlotUI *v = View();
  const wchar_t *text = CResourceFile::StringFromID(id, 0);
  if (!text) text = L"";
  if (!v) return text;
  wchar_t name[16] = L"";
  wchar_t *const title = v->chooserTitle;
  if (v->Access() && v->LastTracedEQ() < v->FormulaCount())
    v->Access()->GetName(v->Formulas().GroupSlot(long(v->LastTracedEQ())), 0, name, 16);
  const CStrScaff_NC out{CFXPlotUI::kChooserTextRoom - 1, title, title};
  title[0] = 0;
  for (const wchar_t *c = text; *c; ++c)
    if (*c == L'\u25C7')
      out.Paste(name);
    else
      out.Append(*c);
  return title;
}

const TChoose2Obj *EQChooseItem(CChoose2 *, long) { return &ci_item; }

// The traced formula drops out and the x axis comes in, so the row count equals the formula count.
long NumEQChooseItems(CChoose2 *, const TChoose2Obj *) {
  const CFXPlotUI *v = View();
  return v ? long(v->FormulaCount()) : 0;
}

}  // namespace FXOtherFormulas

// With 3 formulas and formula 1 traced, rows 0, 1 and 2 give 0, 2 and 3, where 3 stands for the x
// axis. A negative row gives the x axis too.
uint64_t CFXPlotUI::OtherOfRow(long n) const {
  if (n < 0) return FormulaCount();
  return uint64_t(n) >= LastTracedEQ() ? uint64_t(n) + 1 : uint64_t(n);
}

void CFXPlotUI::ShowIntersectionChooser() {
  if (FormulaCount() == 0) return CalcWarning();
  ion_chooser.NewOnDesktop(kChooserKey, IonChooserEvent, 0, nullptr, kChooseHasTitle);
}

void CFXPlotUI::Ion_OK(long n) { GotoIntersection(OtherOfRow(n)); }

void CFXPlotUI::GotoRoot() {
  soln.kind = 0;
  if (LastTracedEQ() >= FormulaCount()) return CalcWarning();
  GotoSoln(formulas.Bed(LastTracedEQ()).obj);
}

void CFXPlotUI::GotoExtremum() {
  soln.kind = 1;
  if (LastTracedEQ() >= FormulaCount()) return CalcWarning();
  GotoSoln(formulas.Bed(LastTracedEQ()).obj);
}

// An intersection with formula n is searched as a root of the traced formula minus formula n. The
// x axis is y = 0, so there the traced formula itself serves. The offset of 2 keeps these kinds
// clear of root and extremum: formula 1 gives kind 3.
void CFXPlotUI::GotoIntersection(uint64_t n) {
  soln.kind = n + 2;
  const uint64_t traced = LastTracedEQ();
  if (traced >= FormulaCount()) return CalcWarning();
  const zqObj &f = formulas.Bed(traced).obj;
  if (n >= FormulaCount()) return GotoSoln(f);
  GotoSoln(f.Binary(BuildInsSubtract, formulas.Bed(n).obj));
}

// Reads soln.kind, so callers set it first. Only an extremum has a search of its own; roots and
// intersections share search 0.
void CFXPlotUI::GotoSoln(const zqObj &object) {
  const TSoln found = formulas.SolnOf(soln.kind == 1 ? 1 : 0, object, State().tracingValue);
  soln.code = found.kind;
  soln.value = found.value;
  GotoComputedSoln();
}

void CFXPlotUI::GotoComputedSoln() {
  using namespace PlotSolutions;
  const TOutcome o = Outcome(soln.kind, soln.code);
  // Both layouts end at 265: a found result starts at 52 and is 213 wide, a failure takes all 265
  // from 0.
  const long x = o.found ? 52 : 0, w = o.found ? 213 : 265;
  ReplaceCaption(new CSolnCaption(*this, x, w, o.caption, o.message));
  soln.shown = true;
  if (o.found) {
    UpdateProgVar(soln.kind, soln.value);
    // Tracing is on before the jump, which moves the trace to the solution.
    if (!IsTracing()) SetTracing(true, false);
    if (CPlotSketch *s = Sketch()) s->JumpToTrace(soln.value, true);
    soln_menu.Set();
  } else {
    no_soln_menu.Set();
  }
  if (caption) caption->flags |= Cwindow::kRepaint;
}

// Does nothing unless a result is shown, so the menu, the keys and a tool choice can all call it
// without checking.
void CFXPlotUI::Soln_OK() {
  if (!soln.shown) return;
  soln.shown = false;
  SetNewCaption();
  MaximizeMenu();
}

// While a result is shown, keys do not reach the base handler. Keys not listed leave the result up
// and are reported as not handled.
bool CFXPlotUI::ToolKeyEvent(long key) {
  if (!soln.shown) return CPlotUI::ToolKeyEvent(key);
  switch (key) {
    case K_Esc:
    case K_Enter:
    case K_On:
      Soln_OK();
      return true;
    case K_Up:
    case K_Down:
    case K_Left:
    case K_Right:
      // The arrow ends the result and then moves as usual.
      Soln_OK();
      return false;
    default:
      return false;
  }
}
