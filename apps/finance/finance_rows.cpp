// The Finance app's type: its views, its groups of variables, the worksheets by number and its
// default record.
#include <array>
#include <iterator>

#include "apps/finance/finance_app.h"
#include "apps/finance/finance_sheets.h"
#include "apps/finance/finance_vars.h"
#include "apps/framework/app_mode_page.h"
#include "apps/framework/graphing/graphing_rows.h"
#include "apps/framework/graphing/graphing_type.h"
#include "ui/windows/calc_hooks.h"

namespace {

using TData = TFinanceData;
using TNumb = TData::TNumb;
using R = TGraphingRows<TData>;
using L = TGraphingLayout<TData>;
constexpr uint32_t AppId = 209;
constexpr long AppType = 8;

constexpr size_t At(size_t within) { return L::Numb(within); }

constexpr TZQVarFuncDef Own(const wchar_t *name, TZQEvaluate get, TZQStore set, int64_t param) {
  TZQVarFuncDef row = R::Var(name, get, set, param);
  row.evalMask = 0;
  row.menuSections[0] = 0;
  return row;
}

const TZQVarFuncDef WorksheetVars[] = {
    Own(L"Method", Finance::WorksheetGet, Finance::WorksheetSet, 0),
    Own(L"FinType", Finance::WorksheetGet, Finance::WorksheetSet, 1),
};

using PositiveInteger = RealReel<zqreal>::Ltd<fFinIntGT0>;
const TZQVarFuncDef TVMVars[] = {
    R::Real(L"NbPmt", At(offsetof(TNumb, NbPmt))),
    R::Real(L"IPYR", At(offsetof(TNumb, IPYR))),
    R::Real(L"PV", At(offsetof(TNumb, PV))),
    R::Real(L"PMT", At(offsetof(TNumb, PMT))),
    R::Real(L"FV", At(offsetof(TNumb, FV))),
    R::Real(L"PPYR", At(offsetof(TNumb, PPYR)), PositiveInteger::Set),
    R::Real(L"CPYR", At(offsetof(TNumb, CPYR)), PositiveInteger::Set),
    R::Real(L"BEG", At(offsetof(TNumb, BEG)), RealReel<zqreal>::Set01),
    R::Real(L"GSize", At(offsetof(TNumb, GSize)), PositiveInteger::Set),
};

const TVarGroup VarGroups[] = {
    {0x200E, {long(std::size(WorksheetVars)), WorksheetVars}, 0},
    {0x200D, {long(std::size(R::PlotVars)), R::PlotVars}, 0},
    {0x1831, {long(std::size(TVMVars)), TVMVars}, 0},
    ModesVarsGroup,
};
const TAppRowGroup NameVarGroups[] = {VarGroups[0].rows, VarGroups[1].rows, VarGroups[2].rows, ModesVarsGroup.rows};

constexpr TView View(void (*start)(const TView *), void (*exit)(const TView *), TViewKind kind, uint32_t title,
                     uint32_t help) {
  return {start, exit, AppId, kind, title, help, 0, TData::ExamId, 0};
}
// By kind; a view without a start is one the app does not have.
const TView Views[] = {
    View(Finance::Symb::Start, Finance::ExitView, ViewSymb, 0x30, 0x5C4),
    View(nullptr, nullptr, ViewPlot, 0x31, 0x14C),
    View(Finance::Num::Start, Finance::ExitView, ViewNum, 0x32, 0x1D8),
    View(startStandardSymbSetup, exitStandardSymbSetup, ViewSymbSetup, 0x33, 0x13),
};

// The app opens on its Symbolic view.
bool OnStart(CApp *) {
  if (CalcHooks.setAppView != nullptr) CalcHooks.setAppView(kViewSymb, nullptr, false);
  return false;
}

TBaseApp MakeBase() {
  TBaseApp b = GraphingBaseApp<TData>({.type = AppType,
                                       .nameId = 0x1813,
                                       .helpId = 0x1D6,
                                       .views = Views,
                                       .varGroups = VarGroups,
                                       .funcGroups = {},
                                       .nameVarGroups = NameVarGroups,
                                       .nameFuncGroups = {}});
  b.OnStart = OnStart;
  return b;
}
const TBaseApp Base = MakeBase();

}  // namespace

namespace Finance {

const TDialogDef *WorksheetDialog(const TFinanceData &) { return &TVM::dialog; }

}  // namespace Finance

const TApp AppFinance = {int32_t(AppType), int32_t(TData::Version), 0, 2, 2, 0, const_cast<TData *>(&TData::defaults),
                         {0, nullptr, 0},  &Base,                   {0, 0}, 0};

void FinanceAppInstall() {
  // Written once: a later calculator finds the type in place.
  if (BaseApps[AppType] != AppFinance.base) InstallAppType(&AppFinance);
}
