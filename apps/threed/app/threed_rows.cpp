// The 3D app's type: its views, its four groups of variables and its group of functions, its
// formula access record, and its default record.
#include <cstddef>

#include "kit/core/app_core.h"
#include "kit/core/app_kit.h"
#include "kit/curve/graphing_rows.h"
#include "kit/curve/graphing_symb.h"
#include "kit/curve/graphing_type.h"
#include "kit/curve/plot_factory.h"
#include "kit/core/graphix.h"
#include "kit/plot/view/split_layout.h"
#include "apps/threed/app/threed_app.h"
#include "apps/threed/app/threed_num.h"
#include "apps/threed/app/threed_plot.h"
#include "apps/threed/app/threed_setup.h"
#include "apps/threed/app/threed_vars.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/menu.h"

namespace {

using TData = TThreeDData;
using R = TGraphingRows<TData>;
using L = TGraphingLayout<TData>;
using Plot = ThreeD::AppConstantsAndTypes::Plot;

// FZ1 to FZ9 and FZ0, read as functions of X and Y, with their two colours.
constexpr std::array<TZQVarFuncDef, 10> SurfaceRows() {
  std::array<TZQVarFuncDef, 10> rows = R::FormulaRows(true, true);
  // Each row gets the same evaluator, setter and argument limit, so the ten formulas differ only
  // in what FormulaRows already put in them.
  for (TZQVarFuncDef &row : rows) {
    row.evaluate = ThreeD::VariableGetSurface;
    row.store = ThreeD::VariableSetSurface;
    row.maxArgs = 2;
  }
  return rows;
}
// Kept as a named constant at namespace scope because VarGroups stores the address of its data,
// which must outlive the group table.
constexpr auto Symbolic = SurfaceRows();

constexpr size_t Window(size_t within) { return L::Window(within); }
// The three tick steps lie side by side as zqreal values, so the axis number (0 for X, 1 for Y, 2
// for Z) is simply a multiple of their size added to the first one's offset. Zoom works the same
// way.
constexpr size_t Tick(size_t axis) {
  return L::Grapher(offsetof(T3GrapherData, ticks.multiples_of) + sizeof(zqreal) * axis);
}
constexpr size_t Zoom(size_t axis) { return L::Grapher(offsetof(T3GrapherData, zoom) + sizeof(zqreal) * axis); }
constexpr size_t Results(size_t within) { return L::Results(within); }
constexpr unsigned FlagsWord = unsigned(L::Word(L::FlagsWord()));
// The setting number serves twice: it picks the name from BoxSettings and is stored in the row,
// which lets one getter and one setter serve all six box rows.
constexpr TZQVarFuncDef Box(long setting) {
  return R::Var(ThreeD::BoxSettings[setting].name, ThreeD::VariableGetBox, ThreeD::VariableSetBox, setting, 1);
}
// The limits travel inside the locator, so a value stored through the variable meets the same
// GridMin and GridMax that page 2 of the plot setup checks.
constexpr TZQVarFuncDef GridRow(const wchar_t *name, size_t at) {
  return R::Var(name, UIntReel<unsigned int>::Get, UIntReel<unsigned int>::Set,
                UIntLocator(unsigned(L::Word(at)), ThreeD::GridMin, ThreeD::GridMax));
}

// Rows with an Ltd setter accept only values that pass its test: ticks must be above zero and
// zooms above one. Labels and Recenter are single bits, 0 and 14, of the one flags word, which
// other settings share.
const TZQVarFuncDef PlotVars[] = {
    R::Real(L"Xmin", Window(offsetof(T3Rect, xX.lower))),
    R::Real(L"Xmax", Window(offsetof(T3Rect, xX.upper))),
    R::Real(L"Ymin", Window(offsetof(T3Rect, yY.lower))),
    R::Real(L"Ymax", Window(offsetof(T3Rect, yY.upper))),
    R::Real(L"Zmin", Window(offsetof(T3Rect, zZ.lower))),
    R::Real(L"Zmax", Window(offsetof(T3Rect, zZ.upper))),
    R::Real(L"Xtick", Tick(0), RealReel<zqreal>::Ltd<fGT0>::Set),
    R::Real(L"Ytick", Tick(1), RealReel<zqreal>::Ltd<fGT0>::Set),
    R::Real(L"Ztick", Tick(2), RealReel<zqreal>::Ltd<fGT0>::Set),
    GridRow(L"GridX", Results(offsetof(Plot, grid.x))),
    GridRow(L"GridY", Results(offsetof(Plot, grid.y))),
    R::Var(L"Surface", ThreeD::VariableGetColoring, ThreeD::VariableSetColoring, 0),
    Box(0),
    Box(1),
    Box(2),
    Box(3),
    Box(4),
    Box(5),
    R::Var(L"Labels", VariableGetFlag, VariableSetFlag, FlagLocator(FlagsWord, 0)),
    R::Var(L"Cursor", ThreeD::VariableGetCursor, ThreeD::VariableSetCursor, 0),
    R::Real(L"BoxScale", Results(offsetof(Plot, tilt.scale)), RealReel<zqreal>::Ltd<ThreeD::fBoxScaleOK>::Set),
    R::Real(L"PoseXaxis", Results(offsetof(Plot, tilt.axis.x))),
    R::Real(L"PoseYaxis", Results(offsetof(Plot, tilt.axis.y))),
    R::Real(L"PoseZaxis", Results(offsetof(Plot, tilt.axis.z))),
    R::Real(L"PoseTurn", Results(offsetof(Plot, tilt.angle))),
    R::Var(L"ImageName", VariableGetImageName, VariableSetImageName, L::Word(L::Image())),
    R::Var(L"ImageDisplay", UIntReel<unsigned short>::Get, UIntReel<unsigned short>::Set,
           UIntLocator(unsigned(L::Image(offsetof(TImageAsBackground, Type)) / 2), 0, 3)),
    R::Real(L"ImageOpacity", L::Image(offsetof(TImageAsBackground, opacity)), RealReel<zqreal>::Ltd<fTween0100>::Set),
    R::Var(L"Recenter", VariableGetFlag, VariableSetFlag, FlagLocator(FlagsWord, 14)),
    R::Real(L"Xzoom", Zoom(0), RealReel<zqreal>::Ltd<fGT1>::Set),
    R::Real(L"Yzoom", Zoom(1), RealReel<zqreal>::Ltd<fGT1>::Set),
    R::Real(L"Zzoom", Zoom(2), RealReel<zqreal>::Ltd<fGT1>::Set),
};
// Adding or removing a row stops the build until this count is changed with it.
static_assert(std::size(PlotVars) == 32, "the plot group's 32 variables");

// Row counts are taken from the arrays, so a group follows its table by itself. Only the formula
// group carries FormulaBits.
constexpr TVarGroup VarGroups[] = {
    {0x200E, {long(Symbolic.size()), Symbolic.data()}, R::FormulaBits},
    {0x200D, {long(std::size(PlotVars)), PlotVars}, 0},
    {0x200F, {long(std::size(R::XYNumericVars)), R::XYNumericVars}, 0},
    ModesVarsGroup,
};
constexpr TVarGroup FuncGroups[] = {{0x14, {long(std::size(R::CheckFunctions)), R::CheckFunctions}, 0}};

using Symb = TGraphingSymb<TData>;
using PlotView = TPlotFactory<TData, C3PlotUI, &TData::access>;

// The decimal zoom: the three ranges -4 to 4, zooms and ticks kept, then the Plot view.
void ZoomDecimalStart(const TView *) {
  // Without current data the ranges are left alone, but the view change below is still requested.
  if (TData *d = TData::Kit::Current()) {
    MarkCurrentAppChanged(AppStateSave | AppStatePlot);
    d->grdata.r = {T3Rect::decimal_xX, T3Rect::decimal_yY, T3Rect::decimal_zZ};
  }
  // The switch comes last so that the Plot view starts with the new ranges already in place. The
  // hook may be unset, hence the test.
  if (WindowHooks.calc.setAppView) WindowHooks.calc.setAppView(kViewPlot, nullptr, false);
}

// The decimal zoom has no exit handler because its start hands over to the Plot view at once and
// leaves nothing open.
constexpr std::array<TViewFacts, 7> ViewFacts = {{
    {ViewSymb, Symb::Start, Symb::Exit, TData::Help.symb},
    {ViewPlot, PlotView::Start<&ThreeDPlot::Menus, SplitLayout::LayoutFull>, PlotView::Exit, TData::Help.plot},
    {ViewNum, ThreeD::Num::Start, ThreeD::Num::Exit, TData::Help.num},
    {ViewSymbSetup, startStandardSymbSetup, exitStandardSymbSetup, 0x13},
    {ViewPlotSetup, ThreeD::PlotSetup::Start, ThreeD::PlotSetup::Exit, TData::Help.plotSetup},
    {ViewNumSetup, ThreeD::NumSetup::Start, ThreeD::NumSetup::Exit, TData::Help.numSetup},
    {ViewZoomDecimal, ZoomDecimalStart, nullptr, PresetViewHelp},
}};
constexpr auto Views = ViewTable(ViewFacts, TData::ExamId);
// Both the base record and the app record are built from these facts, which keeps type, name and
// help ids equal in the two.
constexpr TAppFacts Facts = {.type = 18, .nameId = 0x3E04, .helpId = 0x663, .version = TData::Version};

// Builds the chart from the data of the app passed in, not from the current one. Only the X and Y
// ranges go into the rectangle; Z has no place there. An app without data gives null, and the
// object is made with new for the caller to hold.
TBaseApp::ABCGraphix *NewGraphix(CApp *app) {
  const TData *d = TData::Kit::DataOf(app);
  return d != nullptr ? new CChartGraphix(TDRect{d->grdata.r.xX, d->grdata.r.yY}) : nullptr;
}

// Built in a lambda so the shared graphing record can be completed with this app's own chart
// factory before it becomes const.
const TBaseApp Base = [] {
  TBaseApp b = GraphingBaseApp<TData>({.type = Facts.type,
                                       .nameId = Facts.nameId,
                                       .helpId = Facts.helpId,
                                       .views = Views,
                                       .varGroups = VarGroups,
                                       .funcGroups = FuncGroups});
  b.NewGraphixCB = NewGraphix;
  return b;
}();

}  // namespace

const CFormulaDorm::TAccess TData::access = ThreeDPlot::Access();

namespace {
const TMenuItem mi_x{TMenuItem::LabelCB<L'X'>, 0, nullptr, nullptr};
const TMenuItem mi_y{TMenuItem::LabelCB<L'Y'>, 0, nullptr, nullptr};
const TMenuItem mi_fz{TMenuItem::LabelCB<L'F', L'Z'>, 0, nullptr, nullptr};
}  // namespace
// The order matters: EditMenuHook takes entry 2 as the name key and entries 0 and 1 as the X and Y
// keys. A null closes the list.
const TMenuItem *const TData::FormulaKeys[4] = {&mi_x, &mi_y, &mi_fz, nullptr};

const TApp AppThreeD = AppRecord(Facts, &TData::defaults, &Base);

void ThreeDAppInstall() { InstallAppOnce(AppThreeD); }
