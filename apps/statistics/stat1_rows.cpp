// The one-variable app's type: its views, its variable groups (results, analyses, plot settings,
// columns, modes), its functions and its default record.
#include <array>
#include <cstddef>

#include "kit/curve/graphing_rows.h"
#include "kit/data/data_app.h"
#include "kit/curve/graphing_views.h"
#include "apps/statistics/stat1_app.h"
#include "apps/statistics/stat1_plot.h"
#include "kit/plot/view/view_starters.h"
#include "apps/statistics/stat1_symb.h"
#include "apps/statistics/stat1_vars.h"
#include "kit/data/stat_editor.h"

namespace {

using TData = TStat1Data;
using CAT = Stats1VarConstantsAndTypes;
using R = TGraphingRows<TData>;
using L = TGraphingLayout<TData>;
using TStats = CAT::TCalcStatistics1Var;
namespace S = Statistics1Var;

constexpr uint16_t VarFlags = VarFuncVariable | VarFuncAppVisible | VarFuncCaseSensitive;

constexpr TZQVarFuncDef Row(const wchar_t *name, TZQEvaluate get, TZQStore set, int64_t param, uint8_t maxArgs) {
  TZQVarFuncDef row = R::Var(name, get, set, 0, maxArgs);
  row.param = param;
  row.flags = VarFlags;
  return row;
}
constexpr long At(uint64_t TStats::*member) {
  // The statistic's place among the 13 packed reals after fitinfo.
  return member == &TStats::MeanX     ? 0
         : member == &TStats::StdDevX ? 1
         : member == &TStats::PopDevX ? 2
         : member == &TStats::StdErrX ? 3
         : member == &TStats::SSX     ? 4
         : member == &TStats::SumX    ? 5
         : member == &TStats::SumX2   ? 6
         : member == &TStats::MinX    ? 7
         : member == &TStats::Q1X     ? 8
         : member == &TStats::MedX    ? 9
         : member == &TStats::Q3X     ? 10
         : member == &TStats::MaxX    ? 11
                                      : 12;
}
constexpr TZQVarFuncDef Result(const wchar_t *name, uint64_t TStats::*member) {
  return Row(name, S::GetResultVar, nullptr, At(member), 0);
}

const TZQVarFuncDef Results[] = {
    Result(L"NbItem", &TStats::NbItem), Result(L"MinVal", &TStats::MinX),     Result(L"Q\u2081", &TStats::Q1X),
    Result(L"MedVal", &TStats::MedX),   Result(L"Q\u2083", &TStats::Q3X),     Result(L"MaxVal", &TStats::MaxX),
    Result(L"\u03A3X", &TStats::SumX),  Result(L"\u03A3X2", &TStats::SumX2),  Result(L"MeanX", &TStats::MeanX),
    Result(L"sX", &TStats::StdDevX),    Result(L"\u03C3X", &TStats::PopDevX), Result(L"serrX", &TStats::StdErrX),
    Result(L"ssX", &TStats::SSX),
};

const TZQVarFuncDef Analyses[] = {
    Row(L"H1", S::GetAnalysisVar, S::SetAnalysisVar, 0, 1), Row(L"H2", S::GetAnalysisVar, S::SetAnalysisVar, 1, 1),
    Row(L"H3", S::GetAnalysisVar, S::SetAnalysisVar, 2, 1), Row(L"H4", S::GetAnalysisVar, S::SetAnalysisVar, 3, 1),
    Row(L"H5", S::GetAnalysisVar, S::SetAnalysisVar, 4, 1),
};

// The histogram settings, then the shared plot rows without the plot method.
constexpr size_t PlotRowCount = 3 + std::size(R::PlotVars) - 1;
constexpr std::array<TZQVarFuncDef, PlotRowCount> MakePlotRows() {
  std::array<TZQVarFuncDef, PlotRowCount> rows{};
  rows[0] = R::Real(L"Hmin", L::Results(offsetof(CAT::Plot, hH.lower)));
  rows[1] = R::Real(L"Hmax", L::Results(offsetof(CAT::Plot, hH.upper)));
  rows[2] = R::Real(L"Hwidth", L::Results(offsetof(CAT::Plot, HWidth)), RealReel<zqreal>::Ltd<fGT0>::Set);
  size_t k = 3;
  for (const TZQVarFuncDef &row : R::PlotVars)
    if (row.evaluate != VariableGetGraphingMethod) rows[k++] = row;
  return rows;
}
const std::array<TZQVarFuncDef, PlotRowCount> PlotRows = MakePlotRows();

// Listed in keypad order; each bound to its column index.
const TZQVarFuncDef Columns[] = {
    Row(L"D7", S::GetColumnVar, S::SetColumnVar, 6, 1), Row(L"D8", S::GetColumnVar, S::SetColumnVar, 7, 1),
    Row(L"D9", S::GetColumnVar, S::SetColumnVar, 8, 1), Row(L"D4", S::GetColumnVar, S::SetColumnVar, 3, 1),
    Row(L"D5", S::GetColumnVar, S::SetColumnVar, 4, 1), Row(L"D6", S::GetColumnVar, S::SetColumnVar, 5, 1),
    Row(L"D1", S::GetColumnVar, S::SetColumnVar, 0, 1), Row(L"D2", S::GetColumnVar, S::SetColumnVar, 1, 1),
    Row(L"D3", S::GetColumnVar, S::SetColumnVar, 2, 1), Row(L"D0", S::GetColumnVar, S::SetColumnVar, 9, 1),
};

constexpr uint16_t FuncFlags = VarFuncAppVisible | VarFuncCaseSensitive;
const TZQVarFuncDef Functions[] = {
    R::Func(L"Do1VStats", S::Do1VStats, 0, 1, 0, FuncFlags, NoHelpId, 0),
    R::Func(L"SetFreq", S::SetFreq, 2, 2, 0, FuncFlags, NoHelpId, 0),
    R::Func(L"SetSample", S::SetSample, 2, 2, 0, FuncFlags, NoHelpId, 0),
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

// Plot Setup's first page: the histogram's bar width and range, then the window and the ticks.
constexpr std::array<TPlotSetupField, 9> SetupFields = HistogramSetupFields<TData, CAT::Plot>();
using PlotSetup = TGraphingPlotSetup<TData, SetupFields>;

// Opening the Numeric view forgets that the statistics follow the data.
void NumStart(const TView *view) {
  if (TData *d = TData::Current()) d->numb.stats.fitinfo &= ~TStats::Follow;
  StatEditorStart<CAT, Statistics1Var::CStat1Editor>(*view);
}

constexpr std::array<TViewFacts, 8> ViewFacts = {{
    {ViewSymb, Statistics1Var::Symb::Start, Statistics1Var::Symb::Exit, TData::Help.symb},
    {ViewPlot, S::Plot::Start, S::PlotExit, TData::Help.plot},
    {ViewNum, NumStart, StatEditorExit, TData::Help.num},
    {ViewSymbSetup, startStandardSymbSetup, exitStandardSymbSetup, 0x13},
    {ViewPlotSetup, PlotSetup::Start, PlotSetup::Exit, TData::Help.plotSetup},
    {ViewNumSetup, nullptr, nullptr, TData::Help.numSetup},
    {ViewPlotDetail, S::PlotDetail::Start, S::PlotExit, PresetViewHelp},
    {ViewAutoscale, BaseAutoscale::Start, nullptr, PresetViewHelp},
}};
constexpr TDataFacts Facts = {.app = {.type = 2, .nameId = 0x3819, .helpId = 0x104, .version = TData::Version},
                              .oneVariable = true,
                              .opensOnNumeric = true,
                              .makeHelp = 1630};
using App = TDataApp<TData, Facts, ViewFacts>;

const TBaseApp Base = App::Base({.varGroups = VarGroups,
                                 .funcGroups = FuncGroups,
                                 .nameVarGroups = NameVarGroups,
                                 .nameFuncGroups = NameFuncGroups,
                                 .nameHook = S::CanYouMakeSenseOf});

}  // namespace

const TApp AppStatistics1Var = App::Record(&Base);

void Statistics1VarAppInstall() { InstallAppOnce(AppStatistics1Var); }
