// The Solve app's facts and rows, from which the kit makes its views, its type record and its
// default record: its three groups of variables (the equations, the plot window, the modes) and
// its group of functions (SOLVE, CHECK, UNCHECK, ISCHECK), and its formula access record.
#include <cstddef>

#include "kit/curve/curve_app.h"
#include "kit/curve/curve_rows.h"
#include "kit/curve/graphing_rows.h"
#include "kit/curve/graphing_type.h"
#include "apps/solve/solve_app.h"
#include "apps/solve/solve_num.h"
#include "apps/solve/solve_plot.h"
#include "builtins/number.h"

namespace {

using TData = TSolveData;
using R = TGraphingRows<TData>;

// The variable key types the current variable.
long GetAppDataCB(CApp *app, TBaseApp::TCallBackType kind, void **out, long, void **) {
  TData *d = SolveDataOf(app);
  if (d == nullptr || kind != TBaseApp::VarKeyName || out == nullptr) return -1;
  *out = d->plot.cCurrVar;
  return 1;
}

struct TSolveRows {
  // Group n is E(n+1), group 9 E0; the menu lists them in keypad order.
  static constexpr auto Symbolic = R::FormulaRows(false);

  // SOLVE(expression, variable [, guess [, second guess]]): the guesses come evaluated.
  static inline const TZQVarFuncDef Functions[] = {
      R::Func(L"SOLVE", CallSOLVE, 2, 4, 0xC, VarFuncMapLists | VarFuncAppVisible | VarFuncCaseSensitive, NoHelpId, 0),
      R::CheckFunctions[0],
      R::CheckFunctions[1],
      R::CheckFunctions[2],
  };
  static constexpr TVarGroup VarGroups[] = {
      {0x200E, {long(Symbolic.size()), Symbolic.data()}, R::FormulaBits},
      {0x200D, {long(std::size(R::PlotVars)), R::PlotVars}, 0},
      ModesVarsGroup,
  };
  static constexpr TVarGroup FuncGroups[] = {{0x14, {long(std::size(Functions)), Functions}, 0}};
};

// Its own Numeric view, and no Numeric Setup.
struct TSolveNum {
  static constexpr auto Start = AppNameSpace::Solve::Num::Start;
  static constexpr auto Exit = AppNameSpace::Solve::Num::Exit;
  static constexpr void (*SetupStart)(const TView *) = nullptr;
  static constexpr void (*SetupExit)(const TView *) = nullptr;
};

// No Plot-Table.
constexpr TCurveFacts Facts = {
    .app = {.type = 1, .nameId = 0x1A12, .helpId = 0x1AB, .version = TData::Version},
    .plotMenus = &SolvePlotMenus,
    .detailMenus = &SolveDetailMenus,
    .tableMenus = nullptr,
    .dropped = 1u << ViewPlotTable,
};
using AppKit =
    TCurveApp<TData, CSolvePlotUI, Facts,
              TGroupRows<TData, TSolveRows::VarGroups, TSolveRows::FuncGroups, nullptr, GetAppDataCB>, TSolveNum>;

}  // namespace

const CFormulaDorm::TAccess TData::access = TFormulaAccess<TData>::access;
const TApp AppSolve = AppKit::Record();

void SolveAppInstall() { InstallAppOnce(AppSolve); }
