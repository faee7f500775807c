// The Solve app's type: its views, its three groups of variables (the equations, the plot window,
// the modes) and its group of functions (SOLVE, CHECK, UNCHECK, ISCHECK), its formula access
// record, and its default record.
#include <cstddef>

#include "apps/framework/app_core.h"
#include "apps/framework/graphing/graphing_rows.h"
#include "apps/framework/graphing/graphing_symb.h"
#include "apps/framework/graphing/graphing_type.h"
#include "apps/framework/graphing/graphing_views.h"
#include "apps/solve/solve_app.h"
#include "apps/solve/solve_num.h"
#include "apps/solve/solve_plot.h"
#include "builtins/number.h"

namespace {

using TData = TSolveData;
using R = TGraphingRows<TData>;

// Group n is E(n+1), group 9 E0; the menu lists them in keypad order.
constexpr auto Symbolic = R::FormulaRows(false);

// SOLVE(expression, variable [, guess [, second guess]]): the guesses come evaluated.
const TZQVarFuncDef Functions[] = {
    R::Func(L"SOLVE", CallSOLVE, 2, 4, 0xC, VarFuncMapLists | VarFuncAppVisible | VarFuncCaseSensitive, NoHelpId, 0),
    R::CheckFunctions[0],
    R::CheckFunctions[1],
    R::CheckFunctions[2],
};

const TVarGroup VarGroups[] = {
    {0x200E, {long(Symbolic.size()), Symbolic.data()}, R::FormulaBits},
    {0x200D, {long(std::size(R::PlotVars)), R::PlotVars}, 0},
    ModesVarsGroup,
};
const TVarGroup FuncGroups[] = {{0x14, {long(std::size(Functions)), Functions}, 0}};

const TAppRowGroup NameVarGroups[] = {VarGroups[0].rows, VarGroups[1].rows, ModesVarsGroup.rows};
const TAppRowGroup NameFuncGroups[] = {FuncGroups[0].rows};

using Symb = TGraphingSymb<TData>;
constexpr auto WindowFields = WindowSetupFields<TData>();
using PlotSetup = TGraphingPlotSetup<TData, WindowFields>;
namespace App = AppNameSpace::Solve;

// The graphing rows without Plot-Table and with no Numeric Setup.
constexpr std::array<TView, 11> SolveViews() {
  const std::array<TView, 12> all =
      GraphingViews({Symb::Start, Symb::Exit, App::Plot::Start, App::PlotExit, App::Num::Start, App::Num::Exit,
                     PlotSetup::Start, PlotSetup::Exit, nullptr, nullptr, App::PlotDetail::Start, nullptr,
                     TData::Help.symb, TData::Help.plot, TData::Help.num, TData::Help.plotSetup, TData::Help.numSetup},
                    TData::ExamId);
  std::array<TView, 11> views{};
  size_t k = 0;
  for (const TView &v : all)
    if (v.kind != ViewPlotTable) views[k++] = v;
  return views;
}
constexpr std::array<TView, 11> Views = SolveViews();

// The variable key types the current variable.
long GetAppDataCB(CApp *app, TBaseApp::TCallBackType kind, void **out, long, void **) {
  TData *d = SolveDataOf(app);
  if (d == nullptr || kind != TBaseApp::VarKeyName || out == nullptr) return -1;
  *out = d->plot.cCurrVar;
  return 1;
}

const TBaseApp Base = GraphingBaseApp<TData>({.type = 1,
                                              .nameId = 0x1A12,
                                              .helpId = 0x1AB,
                                              .views = Views,
                                              .varGroups = VarGroups,
                                              .funcGroups = FuncGroups,
                                              .nameVarGroups = NameVarGroups,
                                              .nameFuncGroups = NameFuncGroups,
                                              .GetAppDataCB = GetAppDataCB});

}  // namespace

const CFormulaDorm::TAccess TData::access = TFormulaAccess<TData>::access;

const TApp AppSolve = {1,     TData::Version, 0, 0, 4, 0, const_cast<TData *>(&TData::defaults), {0, nullptr, 0},
                       &Base, {0, 0},         0};

void SolveAppInstall() {
  // Written once: a later calculator finds the type in place.
  if (BaseApps[1] != AppSolve.base) InstallAppType(&AppSolve);
}
