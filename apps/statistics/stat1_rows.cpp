// The one-variable app's type: its views, its variable groups (results, analyses, plot settings,
// columns, modes), its functions and its default record.
#include <array>

#include "kit/data/data_app.h"
#include "kit/data/data_rows.h"
#include "kit/curve/graphing_views.h"
#include "kit/curve/plot_factory.h"
#include "kit/plot/view/split_layout.h"
#include "apps/statistics/stat1_app.h"
#include "apps/statistics/stat1_plot.h"
#include "kit/plot/view/view_starters.h"
#include "apps/statistics/stat1_symb.h"
#include "apps/statistics/stat1_vars.h"
#include "kit/data/stat_editor.h"

namespace {

using TData = TStat1Data;
using CAT = Stats1VarConstantsAndTypes;
using K = TDataRowKit<TData>;
namespace S = Statistics1Var;

const auto Results = K::Results<OneVarStats>(S::GetResultVar);
const auto Analyses = K::Numbered<L'H', CAT::NbAnalyses>(S::GetAnalysisVar, S::SetAnalysisVar);
const auto PlotRows = K::HistogramPlotRows<CAT::Plot>();
const auto Columns = K::KeypadColumns<L'D'>(S::GetColumnVar, S::SetColumnVar);
const auto Functions = K::WithChecks<3>({{
    K::R::Func(L"Do1VStats", S::Do1VStats, 0, 1, 0, K::FuncFlags, NoHelpId, 0),
    K::R::Func(L"SetFreq", S::SetFreq, 2, 2, 0, K::FuncFlags, NoHelpId, 0),
    K::R::Func(L"SetSample", S::SetSample, 2, 2, 0, K::FuncFlags, NoHelpId, 0),
}});
const auto VarGroups = DataVarGroups({Results, Analyses, PlotRows, Columns});
const auto FuncGroups = DataFuncGroups(Functions);

// Plot Setup's first page: the histogram's bar width and range, then the window and the ticks.
constexpr std::array<TPlotSetupField, 9> SetupFields = HistogramSetupFields<TData, CAT::Plot>();
using PlotSetup = TGraphingPlotSetup<TData, SetupFields>;
using Plot = TPlotFactory<TData, CStat1VarPlotUI, NoPlotFormulas>;

// Opening the Numeric view forgets that the statistics follow the data.
void NumStart(const TView *view) {
  if (TData *d = TData::Current()) d->numb.stats.fitinfo &= ~TCalcStatistics1Var::Follow;
  StatEditorStart<CAT, Statistics1Var::CStat1Editor>(*view);
}

constexpr std::array<TViewFacts, 8> ViewFacts = {{
    {ViewSymb, Statistics1Var::Symb::Start, Statistics1Var::Symb::Exit, TData::Help.symb},
    {ViewPlot, Plot::Start<&S::PlotMenus, SplitLayout::LayoutFull>, Plot::Exit, TData::Help.plot},
    {ViewNum, NumStart, StatEditorExit, TData::Help.num},
    {ViewSymbSetup, startStandardSymbSetup, exitStandardSymbSetup, 0x13},
    {ViewPlotSetup, PlotSetup::Start, PlotSetup::Exit, TData::Help.plotSetup},
    {ViewNumSetup, nullptr, nullptr, TData::Help.numSetup},
    {ViewPlotDetail, Plot::Start<&S::DetailMenus, SplitLayout::LayoutDetail>, Plot::Exit, PresetViewHelp},
    {ViewAutoscale, BaseAutoscale::Start, nullptr, PresetViewHelp},
}};
constexpr TDataFacts Facts = {.app = {.type = 2, .nameId = 0x3819, .helpId = 0x104, .version = TData::Version},
                              .oneVariable = true,
                              .opensOnNumeric = true,
                              .makeHelp = 1630};
using App = TDataApp<TData, Facts, ViewFacts>;

const TBaseApp Base = App::Base({.varGroups = VarGroups, .funcGroups = FuncGroups, .nameHook = S::CanYouMakeSenseOf});

}  // namespace

const TApp AppStatistics1Var = App::Record(&Base);

void Statistics1VarAppInstall() { InstallAppOnce(AppStatistics1Var); }
