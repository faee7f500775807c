#include "kit/plot/xy/fx_plot_ui.h"

#include <cstring>
#include <iterator>

#include "kit/formula/brush.h"
#include "kit/core/grapher_data.h"
#include "objects/core/object.h"
#include "kit/plot/framebuffer/sketch_plotter.h"
#include "kit/plot/tools/popup_defn.h"
#include "kit/plot/view/fingerpaint_factory.h"
#include "kit/plot/tools/sculpt.h"
#include "kit/plot/window.h"
#include "ui/windows/window_hooks.h"

namespace {

CFXPlotUI &FX(ABCPlotUI &view) { return static_cast<CFXPlotUI &>(view); }

void Sketch(ABCPlotUI &view) { ABCFingerpaintingFactory::TryToStart(FX(view)); }
void Sculpt(ABCPlotUI &view) { view.ShowPopup(true); }
void Root(ABCPlotUI &view) { FX(view).GotoRoot(); }
void Intersection(ABCPlotUI &view) { FX(view).ShowIntersectionChooser(); }
void Extremum(ABCPlotUI &view) { FX(view).GotoExtremum(); }

// The tools of graphs over X; their runs are reached only from a CFXPlotUI.
const TFcnTool kFXTools[] = {
    {FcnSketch, 0x201B, 0x26, nullptr, Sketch},     {FcnSculpt, 0x1C9D, 0x25, nullptr, Sculpt},
    {FcnRoot, 0x2012, 0x1F, nullptr, Root},         {FcnIntersection, 0x2013, 0x1F, nullptr, Intersection},
    {FcnExtremum, 0x2017, 0x20, nullptr, Extremum},
};

}  // namespace

void CFXPlotUI::DrawPlots(CSketchPlotter &plotter) {
  const uint32_t method = GrapherData().flags & PlotMethodMask;
  const CFormulaDorm::TAccess *access = formulas.Access();
  // Paired formulas are the two of one group (an equation's sides), drawn in that group's brush.
  const bool paired = formulas.Paired();
  for (uint64_t n = formulas.MainCount(); n-- > 0 && !plotter.Aborted();) {
    if (!plotter.Plots(n)) continue;
    const long slot = formulas.GroupSlot(long(paired ? n / 2 : n)), which = paired ? long(n % 2) : 0;
    // The access hands the brush over as its four bytes.
    const uint32_t word = access != nullptr && access->GetBrush != nullptr ? access->GetBrush(slot, which, 0) : 0;
    TBrush brush{};
    std::memcpy(&brush, &word, sizeof brush);
    plotter.colour = brush.AsRGB();
    if (formulas.CanBikeFunction(n)) {
      if (auto evaluator = formulas.BikeFunction(n)) DrawFunction(plotter, *evaluator, method);
    } else if (auto evaluator = formulas.Function(n)) {
      DrawFunction(plotter, *evaluator, method);
    }
  }
}

const TFcnTools &CFXPlotUI::FcnTools() const {
  static const TFcnTools tools{kFXTools, std::size(kFXTools), &CPlotUI::FcnTools()};
  return tools;
}

void CFXPlotUI::Fcn_Do(uint8_t item) {
  Soln_OK();
  CPlotUI::Fcn_Do(item);
}

// The x range of the chart's columns, the leading column of a full-width chart included, as the
// sketch's own range is: what an autoscale samples before the sketch exists is what it will show,
// and the window it makes of that extent is the stored one again.
TRange<zqreal> CFXPlotUI::StoredVRange() const { return PlotWindow::D2P_X(GrapherData().r.xX, IsSplit()); }

zqreal CFXPlotUI::StoredVStep() const { return PlotWindow::XStep(GrapherData().r); }

void CFXPlotUI::UpdateTracingFromStrike() {
  State().tracingValue = StrikeX();
  UpdateHomeTracingVariable();
}

void CFXSketch::CheckTracing(bool force) {
  RestartStaleTracing(force);
  TPlotState &state = view.State();
  const TRange<zqreal> r = VRange();
  const zqreal &v = state.tracingValue;
  const bool inside = !zqIsNaN(&v) && !fLT(&v, &r.lower) && !fLT(&r.upper, &v);
  if (!inside) state.tracingValue = ColumnValue(Cursor().x);
}

TPixL CFXSketch::CalcScrolled(TPixL p) const {
  const long column = p.x < 0 ? 0 : p.x > width - 1 ? width - 1 : p.x;
  if (view.FormulaCount() != 0) return {column, p.y};
  return {column, p.y < 0 ? 0 : p.y > height - 1 ? height - 1 : p.y};
}

void CFXSketch::SnapToTrace() { SetStrikeAndMoveCursors(Cursor().x, view.State().tracingValue); }

void CFXSketch::JumpToTrace() {
  const zqreal v = view.State().tracingValue;
  SetStrikeAndMoveCursors(ColumnOf(v), v);
}

bool CFXSketch::Tracing_LeftRight(long step) {
  // A column past an edge lies off the chart: the cursor move scrolls the chart to it.
  const long column = Cursor().x + step;
  const zqreal v = ColumnValue(column);
  view.SetV(v);
  SetStrikeAndMoveCursors(column, v);
  return true;
}

bool CFXSketch::Tracing_Gotoxy(TPixL pixel, const TPix_ZQ_Real &value) {
  view.SetV(value.x);
  SetStrikeAndMoveCursors(pixel.x, value.x);
  return true;
}

ABCSculpt *CFXPlotUI::Sculpt(uint64_t n) {
  const CFormulaDorm::TAccess *a = Access();
  if (a == nullptr || a->GetDefn == nullptr || n >= Formulas().MainCount()) return nullptr;
  const CFormulaDorm &dorm = Formulas();
  TZQObj *object = a->GetDefn(dorm.GroupSlot(long(dorm.Paired() ? n / 2 : n)), dorm.Paired() ? long(n % 2) : 0);
  ABCSculpt *sculpt = new CFXSculpt(n, object);
  // A definition made for the call is freed; one the app holds stays.
  if (object != nullptr) object->Delete();
  return sculpt;
}

ABCPopupDefn *CFXPlotUI::NewPopupDefn(bool forSculpting) { return new CXPopupDefn(*this, forSculpting); }
