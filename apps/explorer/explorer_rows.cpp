// The Explorer's type: its eight views, its variable groups (the family, the plot window less the
// cursor, the modes), its formula access record and its default record.
#include <array>
#include <cstddef>
#include <cwchar>

#include "apps/explorer/explorer_app.h"
#include "apps/explorers/linear/lin_app.h"
#include "apps/explorers/quadratic/quad_app.h"
#include "apps/framework/app_core.h"
#include "apps/framework/graphing/graphing_rows.h"
#include "apps/framework/graphing/graphing_type.h"
#include "apps/framework/graphing/graphing_views.h"
#include "plot/view/view_starters.h"

namespace {

using TData = TExplorerData;
using R = TGraphingRows<TData>;

const TZQVarFuncDef MethodRows[] = {
    R::Var(L"Method", Explorer::VariableGetMethod, Explorer::VariableSetMethod, 0),
};

// The shared plot rows without Cursor: the Explorer's cursor is always the plain one.
constexpr size_t PlotRowCount = std::size(R::PlotVars) - 1;
constexpr std::array<TZQVarFuncDef, PlotRowCount> PlotRows() {
  std::array<TZQVarFuncDef, PlotRowCount> rows{};
  size_t k = 0;
  for (const TZQVarFuncDef &row : R::PlotVars) {
    const wchar_t *cursor = L"Cursor";
    bool same = true;
    for (size_t i = 0; same && (row.name[i] != 0 || cursor[i] != 0); ++i) same = row.name[i] == cursor[i];
    if (!same) rows[k++] = row;
  }
  return rows;
}
constexpr auto PlotVars = PlotRows();
static_assert(PlotVars.size() == 21, "the 21 rows of the plot window");

const TVarGroup VarGroups[] = {
    {0x200E, {long(std::size(MethodRows)), MethodRows}, 0},
    {0x200D, {long(PlotVars.size()), PlotVars.data()}, 0},
    ModesVarsGroup,
};
const TAppRowGroup NameVarGroups[] = {VarGroups[0].rows, VarGroups[1].rows, ModesVarsGroup.rows};

// The functions of the linear and quadratic explorers, whose handlers are theirs.
constexpr uint16_t FunctionFlags = VarFuncAppVisible | VarFuncCaseSensitive;
const TZQVarFuncDef Functions[] = {
    R::Func(L"SolveForSlope", linexpapp::SolveForSlope, 4, 4, 0xF, FunctionFlags, 553, 243),
    R::Func(L"SolveForYIntercept", linexpapp::SolveForYIntercept, 3, 3, 0x7, FunctionFlags, 554, 244),
    R::Func(L"SOLVE", quadexpapp::QuadSolve, 3, 3, 0x7, FunctionFlags | VarFuncMapLists, 443, 254),
    R::Func(L"DELTA", quadexpapp::QuadDelta, 3, 3, 0x7, FunctionFlags | VarFuncMapLists, 443, 255),
};
const TVarGroup FuncGroups[] = {{0x14, {long(std::size(Functions)), Functions}, 0}};
const TAppRowGroup NameFuncGroups[] = {FuncGroups[0].rows};

using Num = TGraphingNum<TData>;
constexpr auto WindowFields = WindowRowsSetupFields<TData>(24);
using PlotSetup = TGraphingPlotSetup<TData, WindowFields>;

// The name "Explorer" (0x1C1 of the older string numbering).
void NumStart(const TView *view);

constexpr uint32_t NameId = 8708;
constexpr TView View(void (*start)(const TView *), void (*exit)(const TView *), uint32_t kind, uint32_t title,
                     uint32_t help) {
  return {start, exit, NameId, kind, title, help, 0, TData::ExamId, 0};
}
const TView Views[] = {
    View(Explorer::Symb::Start, Explorer::Symb::Exit, ViewSymb, 0x30, TData::Help.symb),
    View(Explorer::Plot::Start, Explorer::Plot::Exit, ViewPlot, 0x31, TData::Help.plot),
    View(NumStart, Num::Exit, ViewNum, 0x32, TData::Help.num),
    View(startStandardSymbSetup, exitStandardSymbSetup, ViewSymbSetup, 0x33, 0x13),
    View(PlotSetup::Start, PlotSetup::Exit, ViewPlotSetup, 0x34, TData::Help.plotSetup),
    View(Num::SetupStart, Num::SetupExit, ViewNumSetup, 0x1C5E, TData::Help.numSetup),
    View(BaseAutoscale::Start, nullptr, ViewAutoscale, 0x3603, 0x5C4),
    View(Explorer::ZoomDecimal::Start, nullptr, ViewZoomDecimal, 0x3604, 0x5C4),
};

const TBaseApp Base = GraphingBaseApp<TData>({.type = 19,
                                              .nameId = NameId,
                                              .helpId = 0x685,
                                              .views = Views,
                                              .varGroups = VarGroups,
                                              .funcGroups = FuncGroups,
                                              .nameVarGroups = NameVarGroups,
                                              .nameFuncGroups = NameFuncGroups});

// The definition is named by its family: the Numeric view's column shows "Quadratic".
void GetNameCB(long, long, wchar_t *text, long room) {
  const long have = long(wcslen(text));
  const wchar_t *name = Explorer::MethodName(TData::Current() != nullptr ? TData::Current()->plot.method : 0);
  if (name == nullptr || have >= room - 1) return;
  wcsncat(text, name, size_t(room - 1 - have));
}

// The Numeric view of the definition, its column named by the family.
void NumStart(const TView *) {
  TData *d = TData::Current();
  if (d == nullptr) return;
  MarkCurrentAppChanged(AppStateSave);
  if (CNumView *view = BaseNum::GenericStart(d->numb, TData::Independent, Num::Title, TData::Help.num))
    view->Set(&TData::access, d->symb.CheckedMask());
}

constexpr CFormulaDorm::TAccess MakeAccess() {
  CFormulaDorm::TAccess a = TFormulaAccess<TData>::access;
  a.GetName = GetNameCB;
  return a;
}

}  // namespace

const CFormulaDorm::TAccess TData::access = MakeAccess();

const TApp AppExplorer = {19,    TData::Version, 0, 0, 4, 0, const_cast<TData *>(&TData::defaults), {0, nullptr, 0},
                          &Base, {0, 0},         0};

void ExplorerAppInstall() {
  if (BaseApps[AppExplorer.type] != AppExplorer.base) InstallAppType(&AppExplorer);
}
