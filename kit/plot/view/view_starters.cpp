/*
 * Each Start leaves its request in shared state, a pending flag or a new window in the app's
 * settings, and only then opens the Plot view, which can find it there.
 */
#include "kit/plot/view/view_starters.h"

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/core/grapher_data.h"
#include "objects/eval/calc_state.h"
#include "kit/plot/plot_state.h"
#include "kit/plot/window.h"
#include "ui/windows/window_hooks.h"

namespace {

// The current app's plot settings, loaded first and marked changed (the plot state goes stale).
TGrapherData *ChangingGrapherData() {
  CApp *app = CurrentApp();
  if (!app) return nullptr;
  // The load comes before the marks and the caller's write, which would otherwise have no block to
  // go to. Null means no app or no data; the caller then still opens the view.
  if (!app->record.data) app->load();
  if (!app->record.data) return nullptr;
  app->state |= AppStateSave | AppStatePlot;
  return static_cast<TGrapherData *>(app->record.data);
}

void OpenPlot() {
  if (WindowHooks.calc.setAppView) WindowHooks.calc.setAppView(kViewPlot, nullptr, false);
}

}  // namespace

void BaseAutoscale::Start(const TView *) {
  if (PlotState) PlotState->flags |= TPlotState::AutoscalePending;
  OpenPlot();
}

void BaseZoomDecimal::Start(const TView *) {
  if (TGrapherData *g = ChangingGrapherData()) g->r = {PlotWindow::decimal_xX, PlotWindow::decimal_yY};
  OpenPlot();
}

void BaseZoomInteger::Start(const TView *) {
  // Only x is replaced; the y range stays.
  if (TGrapherData *g = ChangingGrapherData()) g->r.xX = PlotWindow::integer_xX;
  OpenPlot();
}

void BaseZoomTrig::Start(const TView *) {
  if (TGrapherData *g = ChangingGrapherData()) PlotWindow::SetToTrig(g->r, CalcAngleMode());
  OpenPlot();
}
