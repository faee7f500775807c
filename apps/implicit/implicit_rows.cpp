// The Implicit app's type: its views, its four groups of variables and its group of functions,
// its formula access record, and its default record.
#include <cstddef>

#include "apps/framework/app_core.h"
#include "apps/framework/graphing/graphing_rows.h"
#include "apps/framework/graphing/graphing_symb.h"
#include "apps/framework/graphing/graphing_type.h"
#include "apps/framework/graphing/graphing_views.h"
#include "apps/implicit/gallery/gallery.h"
#include "apps/implicit/implicit_app.h"
#include "apps/implicit/implicit_plot_ui.h"
#include "apps/implicit/num/imp_num_view.h"
#include "apps/framework/numview/base_num.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"

namespace {

using TData = TImplicitData;
using R = TGraphingRows<TData>;

// V1 to V9 and V0, listed in keypad order.
constexpr auto Symbolic = R::FormulaRows(false);

const TVarGroup VarGroups[] = {
    {0x200E, {long(Symbolic.size()), Symbolic.data()}, R::FormulaBits},
    {0x200D, {long(std::size(R::PlotVars)), R::PlotVars}, 0},
    {0x200F, {long(std::size(R::XYNumericVars)), R::XYNumericVars}, 0},
    ModesVarsGroup,
};
const TVarGroup FuncGroups[] = {{0x14, {long(std::size(R::CheckFunctions)), R::CheckFunctions}, 0}};
const TAppRowGroup NameVarGroups[] = {VarGroups[0].rows, VarGroups[1].rows, VarGroups[2].rows, ModesVarsGroup.rows};
const TAppRowGroup NameFuncGroups[] = {FuncGroups[0].rows};

using Symb = TGraphingSymb<TData>;
constexpr auto WindowFields = WindowRowsSetupFields<TData>(24);
using PlotSetup = TGraphingPlotSetup<TData, WindowFields>;

constexpr std::array<TView, 12> AllViews =
    GraphingViews({Symb::Start, Symb::Exit, ImplicitPlot::Start, ImplicitPlot::Exit, Implicit::Num::Start,
                   BaseNum::Exit, PlotSetup::Start, PlotSetup::Exit, Implicit::NumSetup::Start,
                   Implicit::NumSetup::Exit, ImplicitPlot::StartDetail, ImplicitPlot::StartDetail, TData::Help.symb,
                   TData::Help.plot, TData::Help.num, TData::Help.plotSetup, TData::Help.numSetup},
                  TData::ExamId);
// No Plot-Table and no autoscale: the Symbolic, Plot and Numeric views, their setups, Plot-Detail,
// the three zooms and the gallery.
constexpr TView GalleryView = {
    Implicit::Gallery::Start, Implicit::Gallery::Exit, 0, ViewGallery, 0, 0x5C4, 0, TData::ExamId, 0};
constexpr std::array<TView, 11> Views = {AllViews[0], AllViews[1], AllViews[2],  AllViews[3],  AllViews[4], AllViews[5],
                                         AllViews[6], AllViews[9], AllViews[10], AllViews[11], GalleryView};
static_assert(Views[Implicit::Gallery::kViewIndex].kind == ViewGallery, "the Plot view opens the gallery by its place");

const TBaseApp Base = GraphingBaseApp<TData>({.type = 17,
                                              .nameId = 0x2E46,
                                              .helpId = 0x60,
                                              .views = Views,
                                              .varGroups = VarGroups,
                                              .funcGroups = FuncGroups,
                                              .nameVarGroups = NameVarGroups,
                                              .nameFuncGroups = NameFuncGroups});

}  // namespace

const CFormulaDorm::TAccess TData::access = TFormulaAccess<TData>::access;

namespace {
const TMenuItem mi_x{TMenuItem::LabelCB<L'X'>, 0, nullptr, nullptr};
const TMenuItem mi_y{TMenuItem::LabelCB<L'Y'>, 0, nullptr, nullptr};
const TMenuItem mi_equals{TMenuItem::LabelCB<L'='>, 0, nullptr, nullptr};
}  // namespace
const TMenuItem *const TData::FormulaKeys[4] = {&mi_x, &mi_y, &mi_equals, &mi_tests};

const TApp AppImplicit = {17,    TData::Version, 0, 0, 4, 0, const_cast<TData *>(&TData::defaults), {0, nullptr, 0},
                          &Base, {0, 0},         0};

void ImplicitAppInstall() {
  if (BaseApps[17] != AppImplicit.base) InstallAppType(&AppImplicit);
}

bool TImplicitData::RefusesDefinition(const TZQObj *object) {
  if (object == nullptr) return false;
  const TImplicitRefusal refusal = ImplicitRefusalOf(object);
  if (refusal.id == 0) return false;
  if (Desktop != nullptr) {
    const std::wstring text = ImplicitRefusalText(refusal);
    new CMessageBox(Desktop, text.c_str(), nullptr, &ErrorBitmap, nullptr, false, true, 0, 0, nullptr);
  }
  return true;
}
