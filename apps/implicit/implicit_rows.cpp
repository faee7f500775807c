// The Implicit app's facts and rows, from which the kit makes its views, its type record and its
// default record: its four groups of variables and its group of functions, its formula access
// record, and the keys of its formulas.
#include <cstddef>

#include "kit/core/app_core.h"
#include "kit/curve/curve_app.h"
#include "kit/curve/curve_rows.h"
#include "kit/curve/graphing_rows.h"
#include "kit/curve/graphing_symb.h"
#include "kit/curve/graphing_type.h"
#include "kit/curve/graphing_views.h"
#include "apps/implicit/gallery/gallery.h"
#include "apps/implicit/implicit_app.h"
#include "apps/implicit/implicit_plot_ui.h"
#include "apps/implicit/num/imp_num_view.h"
#include "kit/numview/base_num.h"

namespace {

using TData = TImplicitData;
using R = TGraphingRows<TData>;

// V1 to V9 and V0, listed in keypad order.
constexpr auto Symbolic = R::FormulaRows(false);

struct TImplicitGroups {
  static constexpr TAppRowGroup Formulas = {long(Symbolic.size()), Symbolic.data()};
  static constexpr TAppRowGroup Plot = {long(std::size(R::PlotVars)), R::PlotVars};
  static constexpr TAppRowGroup Numeric = {long(std::size(R::XYNumericVars)), R::XYNumericVars};
};
using TImplicitRows = TCurveRows<TData, TImplicitGroups>;

// Its own Numeric view and Numeric Setup, and Plot Setup's window fields from row 24.
struct TImplicitNum {
  static constexpr auto Start = Implicit::Num::Start;
  static constexpr auto Exit = BaseNum::Exit;
  static constexpr auto SetupStart = Implicit::NumSetup::Start;
  static constexpr auto SetupExit = Implicit::NumSetup::Exit;
};
constexpr auto WindowFields = WindowRowsSetupFields<TData>(24);
using PlotSetup = TGraphingPlotSetup<TData, WindowFields>;

// No Plot-Table and no autoscale; the gallery of examples after the zooms.
constexpr TViewFacts Gallery[] = {{ViewGallery, Implicit::Gallery::Start, Implicit::Gallery::Exit, PresetViewHelp}};
constexpr TCurveFacts Facts = {
    .app = {.type = 17, .nameId = 0x2E46, .helpId = 0x60, .version = TData::Version},
    .plotMenus = &ImplicitPlotMenus,
    .detailMenus = &ImplicitDetailMenus,
    .tableMenus = nullptr,
    .dropped = 1u << ViewPlotTable | 1u << ViewAutoscale,
    .more = Gallery,
    .moreCount = std::size(Gallery),
};
using App = TCurveApp<TData, CImplicitPlotUI, Facts, TImplicitRows, TImplicitNum, TGraphingSymb<TData>, PlotSetup>;
static_assert(App::Views[Implicit::Gallery::kViewIndex].kind == ViewGallery,
              "the Plot view opens the gallery by its place");

}  // namespace

const CFormulaDorm::TAccess TData::access = TFormulaAccess<TData>::access;

namespace {
const TMenuItem mi_x{TMenuItem::LabelCB<L'X'>, 0, nullptr, nullptr};
const TMenuItem mi_y{TMenuItem::LabelCB<L'Y'>, 0, nullptr, nullptr};
const TMenuItem mi_equals{TMenuItem::LabelCB<L'='>, 0, nullptr, nullptr};
}  // namespace
const TMenuItem *const TData::FormulaKeys[4] = {&mi_x, &mi_y, &mi_equals, &mi_tests};

const TApp AppImplicit = App::Record();

void ImplicitAppInstall() { InstallAppOnce(AppImplicit); }

bool TImplicitData::RefusesDefinition(const TZQObj *object) { return object != nullptr && ImplicitRefuses(object); }
