#include "kit/plot/popa/popa_plot_ui.h"

#include <algorithm>
#include <cwchar>

#include "decimal/zq.h"
#include "kit/plot/framebuffer/sketch_plotter.h"
#include "kit/plot/view/split_table.h"
#include "ui/windows/window_hooks.h"

namespace {

// The adaptive depths of the two kinds of curve.
constexpr int kPolarDepth = 6, kParametricDepth = 5;
constexpr long kLabelRoom = 12;

}  // namespace

ABCPlotUI::ABCTable *CPopaPlotUI::NewTable(const Cbitmap::TDesktopPlan &plan) {
  Cbitmap::CPlan p(ABCTable::PlanFor(plan));
  return new CTable(p, *this);
}

void CPopaPlotUI::DrawPolar(CSketchPlotter &plotter, ABCEvaluator &evaluator) {
  DrawCurve(plotter, evaluator, GrapherData().flags, kPolarDepth);
}

void CPopaPlotUI::DrawParametric(CSketchPlotter &plotter, ABCEvaluator &evaluator) {
  DrawCurve(plotter, evaluator, GrapherData().flags, kParametricDepth);
}

bool CPopaPlotUI::CPopaSketch::Tracing_LeftRight(long step) {
  const zqreal moved = zq::Round12(zq::Add(view.State().tracingValue, zq::Mul(zq::FromLong(step), VStep())));
  view.SetV(moved);
  SnapToTrace();
  return true;
}

bool CPopaPlotUI::CPopaSketch::Tracing_Gotoxy(TPixL, const TPix_ZQ_Real &value) {
  const zqreal v = TableValueFor(value);
  if (zqIsNaN(&v)) {
    CalcWarning();
    return true;
  }
  JumpToTrace(v, true);
  return true;
}

void CPlotUI::CParametricCaption::Drat_Defn(const CStrScaff_NC *s) {
  const CFormulaDorm::TAccess *a = view.Access();
  const CFormulaDorm &dorm = view.Formulas();
  const uint64_t n = view.LastTracedEQ() & ~uint64_t(1);
  if (a == nullptr || a->GetDefnText == nullptr || n + 1 >= dorm.MainCount()) return ABCCaption::Drat_Defn(s);
  wchar_t l1[kLabelRoom], l2[kLabelRoom];
  view.EQLHS(l1, 10, n, L": ");
  view.EQLHS(l2, 10, n + 1, L": ");
  const long slot = dorm.GroupSlot(long(n / 2));
  const wchar_t *t1 = a->GetDefnText(slot, 0);
  const wchar_t *t2 = a->GetDefnText(slot, 1);
  if (t1 == nullptr) t1 = L"";
  if (t2 == nullptr) t2 = L"";
  // The room of the texts is shared: the second keeps what it needs when that is under half.
  const long c = width - (DratTextAdvance(l1) + DratTextAdvance(L", ") + DratTextAdvance(l2));
  const long a1 = std::min(DratTextAdvance(t1), c), a2 = std::min(DratTextAdvance(t2), c);
  const long room1 = a2 < c / 2 ? c - a2 : std::min(c / 2, a1);
  const long room2 = c - room1;
  long at = DratText(s, l1, 0);
  at = DratText(s, t1, at, true, room1);
  if (!s) at = std::max(at, DratTextAdvance(l1) + room1);
  at = DratText(s, L", ", at);
  at = DratText(s, l2, at);
  DratText(s, t2, at, true, room2);
}

// T and the traced point, each in a third of the caption.
void CPlotUI::CParametricCaption::Drat_Tracing(const CStrScaff_NC *s) {
  auto *v = dynamic_cast<CPlotUI *>(&view);
  if (!v) return;
  // The traced parameter gets a third of what the point leaves; the point takes the rest.
  wchar_t label[kLabelRoom];
  std::swprintf(label, kLabelRoom, L"%ls: ", v->GetVariableName());
  const long at = DratText(s, label, 0);
  const long reserve = CoordSepAdvance();
  const long end = DratVal(s, at, (width - reserve - at) / 3, v->State().tracingValue);
  DratStrike(s, end, reserve);
}
