// The Geometry app's type: the record the framework reads, its views, and the callbacks that
// load (also the older block form), free and start it.
#include "apps/geometry/geometry_app.h"

#include "kit/core/app_kit.h"
#include "kit/form/app_mode_page.h"
#include "kit/core/graphix.h"
#include "apps/geometry/geometry_list.h"
#include "apps/geometry/geometry_persist.h"
#include "apps/geometry/geometry_plot.h"
#include "apps/geometry/geometry_setup.h"
#include "apps/geometry/geometry_vars.h"
#include "decimal/convert.h"
#include "ui/windows/window_hooks.h"

namespace {

constexpr int32_t Version = 16;
constexpr uint32_t HelpId = 0x2459;
constexpr uint32_t ExamId = 117;

// Opens the Plot view; the framework then opens nothing itself.
bool OnStart(CApp *) {
  if (WindowHooks.calc.setAppView != nullptr) WindowHooks.calc.setAppView(kViewPlot, nullptr, false);
  return false;
}

void OnFree(CApp *app) {
  TGeometry *g = GeometryDataOf(app);
  if (g == nullptr) return;
  app->state |= AppStateSave;
  // The views go before the data they draw.
  delete g->plotView;
  delete g->listView;
  g->OnFree();
}

// What a block holds of its own.
void EndBlock(TGeometry &g) { g.OnFree(); }

// The older block form: block 0 the header (the data made from the defaults when there is none),
// then the instructions and the Num entries.
bool Load(long stage, const unsigned char *block, long length, TApp *record, int32_t) {
  if (record == nullptr) return false;
  if (record->data == nullptr) {
    if (stage != 0) return false;
    TGeometry *data = FreshDataBlock(record, TGeometry::defaults, EndBlock);
    if (data == nullptr) return false;
    data->InitPointers();
  }
  return static_cast<TGeometry *>(record->data)->LoadStage(stage, block, length);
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

constexpr std::array<TViewFacts, 5> ViewFacts = {{
    {ViewSymb, CGeoSymb::Start, CGeoSymb::Exit, 122},
    {ViewPlot, CGeoPlot2::Start, CGeoPlot2::Exit, 118},
    {ViewNum, CGeoNum2::Start, CGeoNum2::Exit, 123},
    {ViewSymbSetup, startStandardSymbSetup, exitStandardSymbSetup, 0x13},
    {ViewPlotSetup, GeoPlotSetup::StartView, GeoPlotSetup::Exit, 120},
}};
// The views carry no exam id of their own.
constexpr auto Views = ViewTable(ViewFacts, 0);
// Named at run time by the type table's name of the type.
constexpr TAppFacts Facts = {.type = GeometryAppType, .nameId = 0, .helpId = HelpId, .version = Version};

TBaseApp MakeBase() {
  TBaseApp b{};
  b.id = uint32_t(GeometryAppType);
  b.examId = ExamId;
  // The name the type table gives the type (the base app's name and folder).
  b.nameId = BaseApps[GeometryAppType]->nameId;
  b.helpId = HelpId;
  b.OnStart = OnStart;
  b.Load = Load;
  b.persistedType = GeometryPersistedType;
  b.viewCount = int32_t(std::size(Views));
  b.views = Views.data();
  b.varGroupCount = int32_t(std::size(GeometryVarGroups));
  b.varGroups = GeometryVarGroups;
  b.OnFree = OnFree;
  b.dataSize = sizeof(TGeometry);
  b.GetAppDataCB = GeometryAppDataCallback;
  b.CanYouMakeSenseOfCB = GeometryNameHook;
  b.NewGraphixCB = NewGraphix;
  b.names = {GeometryAppType, GeometryNameGroups, long(std::size(GeometryNameGroups)), nullptr, 0, GeometryNameHook};
  return b;
}

const TBaseApp Base = MakeBase();

}  // namespace

const TApp AppGeometry = AppRecord(Facts, &TGeometry::defaults, &Base);

void GeometryAppInstall() { InstallAppOnce(AppGeometry); }

TGeometry *GeometryDataOf(CApp *app) {
  if (app == nullptr || app->record.type != GeometryAppType || app->record.base != AppGeometry.base) return nullptr;
  if (app->record.data == nullptr) app->load();
  return static_cast<TGeometry *>(app->record.data);
}

TCasValue *GeometryGetVar(CApp *app, const char *name, bool b) {
  TGeometry *g = GeometryDataOf(app);
  if (g == nullptr) return nullptr;
  app->state |= AppStateSave;
  return const_cast<TCasValue *>(g->GetVar(name, b));
}
