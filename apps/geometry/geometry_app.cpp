// The Geometry app's type on the kit's core policy: its facts, its views, and the callbacks that
// free it and map the drawing commands of programs.
#include "apps/geometry/geometry_app.h"

#include "kit/core/core_app.h"
#include "kit/form/app_mode_page.h"
#include "kit/core/graphix.h"
#include "apps/geometry/geometry_list.h"
#include "apps/geometry/geometry_persist.h"
#include "apps/geometry/geometry_plot.h"
#include "apps/geometry/geometry_setup.h"
#include "apps/geometry/geometry_vars.h"
#include "decimal/convert.h"

namespace {

void OnFree(CApp *app) {
  TGeometry *g = GeometryDataOf(app);
  if (g == nullptr) return;
  app->state |= AppStateSave;
  // The views go before the data they draw.
  delete g->plotView;
  delete g->listView;
  g->OnFree();
}

// The drawing commands of programs map through the live window, onto the pixels the Plot view
// draws: column (x - xmin) / upp and row 220 - (y - ymin) / upp. The chart mapper puts its x
// range on columns 1 to 319 and its y range on rows 218 to 0, so it is given the x of columns 1
// and 319 and the y of rows 218 and 0.
TBaseApp::ABCGraphix *NewGraphix(CApp *app) {
  const TGeometry *g = GeometryDataOf(app);
  if (g == nullptr) return nullptr;
  const TGeometry::TDims &d = g->dims[0];
  const double xmin = d.window_xmin[0], ymin = d.window_xmin[1], upp = d.CartToPix[1];
  TDRect window;
  fDoubleToZQ(xmin + upp, &window.xX.lower);
  fDoubleToZQ(xmin + 319 * upp, &window.xX.upper);
  fDoubleToZQ(ymin + 2 * upp, &window.yY.lower);
  fDoubleToZQ(ymin + 220 * upp, &window.yY.upper);
  return new CChartGraphix(window);
}

constexpr std::array<TViewFacts, 5> Views = {{
    {ViewSymb, CGeoSymb::Start, CGeoSymb::Exit, 122},
    {ViewPlot, CGeoPlot2::Start, CGeoPlot2::Exit, 118},
    {ViewNum, CGeoNum2::Start, CGeoNum2::Exit, 123},
    {ViewSymbSetup, startStandardSymbSetup, exitStandardSymbSetup, 0x13},
    {ViewPlotSetup, GeoPlotSetup::StartView, GeoPlotSetup::Exit, 120},
}};
// Named by the type table; the views carry no exam id of their own. The older block form: block 0
// the header, then the instructions and the Num entries.
constexpr TCoreFacts<TGeometry> Facts = {
    .app = {.type = GeometryAppType, .nameId = 0, .helpId = 0x2459, .version = int32_t(GeometryVersion)},
    .examId = 117,
    .viewExamId = 0,
    .firstView = kViewPlot,
    .record = GeometryPersistedType,
    .varGroups = GeometryVarGroups,
    .nameHook = GeometryNameHook,
    .readPart = [](TGeometry &g, long part, const unsigned char *bytes,
                   long size) { return g.LoadStage(part, bytes, size); },
    .OnFree = OnFree,
    .GetAppDataCB = GeometryAppDataCallback,
    .NewGraphixCB = NewGraphix,
};
using App = TCoreApp<TGeometry, Facts, Views>;
static_assert(App::AppFacts.version == 16, "the version the app's files have always carried");

}  // namespace

const TApp AppGeometry = App::Record();

void GeometryAppInstall() { InstallAppOnce(AppGeometry); }

TGeometry *GeometryDataOf(CApp *app) { return App::DataOf(app); }

TCasValue *GeometryGetVar(CApp *app, const char *name, bool b) {
  TGeometry *g = GeometryDataOf(app);
  if (g == nullptr) return nullptr;
  app->state |= AppStateSave;
  return const_cast<TCasValue *>(g->GetVar(name, b));
}
