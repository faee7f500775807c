// The two-variable app's type: its views, its variable groups (results, analyses, plot settings,
// columns, modes), its functions and its default record.
#include <array>
#include <cstddef>

#include "kit/curve/graphing_rows.h"
#include "kit/data/data_app.h"
#include "kit/curve/graphing_views.h"
#include "apps/statistics/stat2_app.h"
#include "apps/statistics/stat2_plot.h"
#include "apps/statistics/stat2_symb.h"
#include "kit/plot/view/view_starters.h"
#include "apps/statistics/stat2_vars.h"
#include "kit/data/stat_editor.h"

namespace {

using TData = TStat2Data;
using CAT = Stats2VarConstantsAndTypes;
using R = TGraphingRows<TData>;
using TStats = CAT::TCalcStatistics2Var;
namespace S = Statistics2Var;

constexpr uint16_t VarFlags = VarFuncVariable | VarFuncAppVisible | VarFuncCaseSensitive;

constexpr TZQVarFuncDef Row(const wchar_t *name, TZQEvaluate get, TZQStore set, int64_t param, uint8_t maxArgs) {
  TZQVarFuncDef row = R::Var(name, get, set, 0, maxArgs);
  row.param = param;
  row.flags = VarFlags;
  return row;
}
// A result: its number among the record's 25 reals.
constexpr TZQVarFuncDef Result(const wchar_t *name, long at) { return Row(name, S::GetResultVar, nullptr, at, 0); }

const TZQVarFuncDef Results[] = {
    Result(L"NbItem", 19),    Result(L"Corr", 17),     Result(L"CoefDet", 18), Result(L"sCov", 15),
    Result(L"\u03C3Cov", 16), Result(L"\u03A3XY", 14), Result(L"MeanX", 0),    Result(L"\u03A3X", 5),
    Result(L"\u03A3X2", 6),   Result(L"sX", 1),        Result(L"\u03C3X", 2),  Result(L"serrX", 3),
    Result(L"ssX", 4),        Result(L"MeanY", 7),     Result(L"\u03A3Y", 12), Result(L"\u03A3Y2", 13),
    Result(L"sY", 8),         Result(L"\u03C3Y", 9),   Result(L"serrY", 10),   Result(L"ssY", 11),
};

const TZQVarFuncDef Analyses[] = {
    Row(L"S1", S::GetAnalysisVar, S::SetAnalysisVar, 0, 1), Row(L"S2", S::GetAnalysisVar, S::SetAnalysisVar, 1, 1),
    Row(L"S3", S::GetAnalysisVar, S::SetAnalysisVar, 2, 1), Row(L"S4", S::GetAnalysisVar, S::SetAnalysisVar, 3, 1),
    Row(L"S5", S::GetAnalysisVar, S::SetAnalysisVar, 4, 1),
};

// The shared plot rows, then whether the points are joined and whether the fits are drawn.
constexpr size_t PlotRowCount = std::size(R::PlotVars) + 2;
constexpr std::array<TZQVarFuncDef, PlotRowCount> MakePlotRows() {
  std::array<TZQVarFuncDef, PlotRowCount> rows{};
  size_t k = 0;
  for (const TZQVarFuncDef &row : R::PlotVars) rows[k++] = row;
  rows[k++] = R::Var(L"Connect", VariableGetFlag, VariableSetFlag, FlagLocator(R::FlagsWord, 18), 0, 0);
  rows[k++] = R::Var(L"Fit", VariableGetFlag, VariableSetFlag, FlagLocator(R::FlagsWord, 17), 0, 0);
  return rows;
}
const std::array<TZQVarFuncDef, PlotRowCount> PlotRows = MakePlotRows();

// Listed in keypad order; each bound to its column index.
const TZQVarFuncDef Columns[] = {
    Row(L"C7", S::GetColumnVar, S::SetColumnVar, 6, 1), Row(L"C8", S::GetColumnVar, S::SetColumnVar, 7, 1),
    Row(L"C9", S::GetColumnVar, S::SetColumnVar, 8, 1), Row(L"C4", S::GetColumnVar, S::SetColumnVar, 3, 1),
    Row(L"C5", S::GetColumnVar, S::SetColumnVar, 4, 1), Row(L"C6", S::GetColumnVar, S::SetColumnVar, 5, 1),
    Row(L"C1", S::GetColumnVar, S::SetColumnVar, 0, 1), Row(L"C2", S::GetColumnVar, S::SetColumnVar, 1, 1),
    Row(L"C3", S::GetColumnVar, S::SetColumnVar, 2, 1), Row(L"C0", S::GetColumnVar, S::SetColumnVar, 9, 1),
};

constexpr uint16_t FuncFlags = VarFuncAppVisible | VarFuncCaseSensitive;
const TZQVarFuncDef Functions[] = {
    R::Func(L"PredX", S::PredX, 1, 1, 0xFFFF, FuncFlags, 324, 0),
    R::Func(L"PredY", S::PredY, 1, 1, 0xFFFF, FuncFlags, 325, 0),
    R::Func(L"Resid", S::Resid, 0, 1, 0, FuncFlags, 326, 0),
    R::Func(L"Do2VStats", S::Do2VStats, 0, 1, 0, FuncFlags, 327, 0),
    R::Func(L"SetDepend", S::SetDepend, 2, 2, 0, FuncFlags, 328, 0),
    R::Func(L"SetIndep", S::SetIndep, 2, 2, 0, FuncFlags, 329, 0),
    R::CheckFunctions[0],
    R::CheckFunctions[1],
    R::CheckFunctions[2],
};

const TVarGroup VarGroups[] = {
    {0x2010, {long(std::size(Results)), Results}, 0},
    {0x200E, {long(std::size(Analyses)), Analyses}, 0},
    {0x200D, {long(PlotRows.size()), PlotRows.data()}, 0},
    {0x200F, {long(std::size(Columns)), Columns}, 0},
    ModesVarsGroup,
};
const TVarGroup FuncGroups[] = {{0x14, {long(std::size(Functions)), Functions}, 0}};
const TAppRowGroup NameVarGroups[] = {VarGroups[0].rows, VarGroups[1].rows, VarGroups[2].rows, VarGroups[3].rows,
                                      ModesVarsGroup.rows};
const TAppRowGroup NameFuncGroups[] = {FuncGroups[0].rows};

// Plot Setup's first page: the window and the ticks.
constexpr auto SetupFields = WindowSetupFields<TData>();
using PlotSetup = TGraphingPlotSetup<TData, SetupFields>;

// Opening the Numeric view forgets that the statistics describe the data.
void NumStart(const TView *view) {
  if (TData *d = TData::Current()) d->Invalidate();
  StatEditorStart<CAT, Statistics2Var::CStat2Editor>(*view);
}

constexpr std::array<TViewFacts, 8> ViewFacts = {{
    {ViewSymb, Statistics2Var::Symb::Start, Statistics2Var::Symb::Exit, TData::Help.symb},
    {ViewPlot, Statistics2Var::Plot::Start, Statistics2Var::PlotExit, TData::Help.plot},
    {ViewNum, NumStart, StatEditorExit, TData::Help.num},
    {ViewSymbSetup, startStandardSymbSetup, exitStandardSymbSetup, 0x13},
    {ViewPlotSetup, PlotSetup::Start, PlotSetup::Exit, TData::Help.plotSetup},
    {ViewNumSetup, nullptr, nullptr, TData::Help.numSetup},
    {ViewPlotDetail, Statistics2Var::PlotDetail::Start, Statistics2Var::PlotExit, PresetViewHelp},
    {ViewAutoscale, BaseAutoscale::Start, nullptr, PresetViewHelp},
}};

// The extra exam-mode restriction item of the app: one item, id 103, label 8219.
long GetExtraPTTInfo(TBaseApp::TExtraPTTType kind, long) {
  switch (kind) {
    case TBaseApp::ExtraCount:
      return 1;
    case TBaseApp::ExtraId:
      return 103;
    case TBaseApp::ExtraLabel:
      return 8219;
    default:
      return 0;
  }
}

constexpr TDataFacts Facts = {.app = {.type = 3, .nameId = 0x2C00, .helpId = 0x125, .version = TData::Version},
                              .opensOnNumeric = true};
using App = TDataApp<TData, Facts, ViewFacts>;

const TBaseApp Base = App::Base({.varGroups = VarGroups,
                                 .funcGroups = FuncGroups,
                                 .nameVarGroups = NameVarGroups,
                                 .nameFuncGroups = NameFuncGroups,
                                 .nameHook = S::CanYouMakeSenseOf,
                                 .GetExtraPTTInfo = GetExtraPTTInfo});

}  // namespace

const TApp AppStatistics2Var = App::Record(&Base);

void Statistics2VarAppInstall() { InstallAppOnce(AppStatistics2Var); }
