// The Function app's split views: Plot-Detail (the plot beside a second sketch, whose window can
// be copied back to the first) and Plot-Table (the plot beside a table of the functions that
// follows the trace).
#include "apps/function/function_plot.h"
#include "apps/function/function_plot_ui.h"
#include "kit/plot/sketch/sketch.h"

namespace {

const TMenuStructure kTableMenu{
    {&mi_zoom, &ABCPlotUI::ABCTable::mi_more, &MenuItemNull, &mi_fingerpaint, &mi_fcn, &MenuItemNull}, 0x8000, nullptr};

}  // namespace

ABCPlotUI::ABCTable *CFunctionPlotUI::NewTable(const Cbitmap::TDesktopPlan &plan) {
  CFunctionTable *made;
  {
    Cbitmap::CPlan p(ABCTable::PlanFor(plan));
    made = new CFunctionTable(p, *this);
  }
  return made;
}

void CFunctionTable::RepositionAroundTracingValue(bool keep) {
  if (keep) return;
  CPlotUI &view = View();
  const zqreal step = view.Sketch() ? view.Sketch()->Mapping().horiz.PixelStep() : view.StoredVStep();
  ABCUnboundedNumView::RepositionAround(view.State().tracingValue, 0, step, TracedColumn());
}

namespace FunctionPlot {

const ABCPlotUI::TMenus DetailMenus = {{
    {{&mi_zoom, &mi_trace, &mi_copy_plot, &mi_fingerpaint, &mi_fcn, &mi_min_menu}, 0x8000, nullptr},
    {{&mi_zoom, &MenuItemNull, &mi_copy_plot, &mi_fingerpaint, &mi_fcn, &mi_min_menu}, 0x8000, nullptr},
}};
const ABCPlotUI::TMenus TableMenus = {{kTableMenu, kTableMenu}};

}  // namespace FunctionPlot
