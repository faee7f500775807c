// The Explorer's type: its eight views, its variable groups (the family, the plot window less the
// cursor, the modes), its formula access record and its default record.
#include <array>
#include <cstddef>
#include <cwchar>

#include "apps/explorer/explorer_app.h"
#include "apps/explorer/explorer_plot.h"
#include "apps/explorers/linear/lin_app.h"
#include "apps/explorers/quadratic/quad_app.h"
#include "kit/core/app_core.h"
#include "kit/core/app_kit.h"
#include "kit/curve/curve_app.h"
#include "kit/curve/curve_rows.h"
#include "kit/curve/graphing_rows.h"
#include "kit/curve/graphing_views.h"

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

constexpr TVarGroup VarGroups[] = {
    {0x200E, {long(std::size(MethodRows)), MethodRows}, 0},
    {0x200D, {long(PlotVars.size()), PlotVars.data()}, 0},
    ModesVarsGroup,
};

// The functions of the linear and quadratic explorers, whose handlers are theirs.
constexpr uint16_t FunctionFlags = VarFuncAppVisible | VarFuncCaseSensitive;
const TZQVarFuncDef Functions[] = {
    R::Func(L"SolveForSlope", linexpapp::SolveForSlope, 4, 4, 0xF, FunctionFlags, 553, 243),
    R::Func(L"SolveForYIntercept", linexpapp::SolveForYIntercept, 3, 3, 0x7, FunctionFlags, 554, 244),
    R::Func(L"SOLVE", quadexpapp::QuadSolve, 3, 3, 0x7, FunctionFlags | VarFuncMapLists, 443, 254),
    R::Func(L"DELTA", quadexpapp::QuadDelta, 3, 3, 0x7, FunctionFlags | VarFuncMapLists, 443, 255),
};
constexpr TVarGroup FuncGroups[] = {{0x14, {long(std::size(Functions)), Functions}, 0}};

// Its own Symbolic view, Plot Setup's window fields from row 24, and its own decimal zoom.
struct TExplorerSymb {
  static constexpr auto Start = Explorer::Symb::Start;
  static constexpr auto Exit = Explorer::Symb::Exit;
};
constexpr auto WindowFields = WindowRowsSetupFields<TData>(24);
using PlotSetup = TGraphingPlotSetup<TData, WindowFields>;
constexpr TViewFacts DecimalZoom[] = {{ViewZoomDecimal, Explorer::ZoomDecimal::Start, nullptr, PresetViewHelp}};

// The name "Explorer" (0x1C1 of the older string numbering). The Plot view opens with its
// definition popup; no Plot-Detail, no Plot-Table, and of the zooms the decimal one alone.
constexpr TCurveFacts Facts = {
    .app = {.type = 19, .nameId = 8708, .helpId = 0x685, .version = TData::Version},
    .plotMenus = &Explorer::PlotMenus,
    .detailMenus = nullptr,
    .tableMenus = nullptr,
    .plotStart = ABCPlotUI::StartPopup,
    .dropped =
        1u << ViewPlotDetail | 1u << ViewPlotTable | 1u << ViewZoomDecimal | 1u << ViewZoomInteger | 1u << ViewZoomTrig,
    .more = DecimalZoom,
    .moreCount = std::size(DecimalZoom),
};
using App = TCurveApp<TData, CExplorerPlotUI, Facts, TGroupRows<TData, VarGroups, FuncGroups>, TGraphingNum<TData>,
                      TExplorerSymb, PlotSetup>;

// The definition is named by its family: the Numeric view's column shows "Quadratic".
void GetNameCB(long, long, wchar_t *text, long room) {
  const long have = long(wcslen(text));
  const wchar_t *name = Explorer::MethodName(TData::Current() != nullptr ? TData::Current()->plot.method : 0);
  if (name == nullptr || have >= room - 1) return;
  wcsncat(text, name, size_t(room - 1 - have));
}

constexpr CFormulaDorm::TAccess MakeAccess() {
  CFormulaDorm::TAccess a = TFormulaAccess<TData>::access;
  a.GetName = GetNameCB;
  return a;
}

}  // namespace

const CFormulaDorm::TAccess TData::access = MakeAccess();

const TApp AppExplorer = App::Record();

void ExplorerAppInstall() { InstallAppOnce(AppExplorer); }
