// The one-variable app's type: its views, its variable groups (results, analyses, plot settings,
// columns, modes), its functions and its default record.
#include <array>

#include "kit/data/data_app.h"
#include "kit/data/data_rows.h"
#include "kit/data/stat_views.h"
#include "apps/statistics/stat1_app.h"
#include "apps/statistics/stat1_plot.h"
#include "apps/statistics/stat1_symb.h"
#include "apps/statistics/stat1_vars.h"

namespace {

using TData = TStat1Data;
using CAT = Stats1VarConstantsAndTypes;
using K = TDataRowKit<TData>;
namespace S = Statistics1Var;

const auto Results = K::Results<OneVarStats>(S::GetResultVar);
const auto Analyses = K::Numbered<S::AnalysisLetter, CAT::NbAnalyses>(S::GetAnalysisVar, S::SetAnalysisVar);
const auto PlotRows = K::HistogramPlotRows<CAT::Plot>();
const auto Columns = K::KeypadColumns<L'D'>(S::Columns::Get, S::Columns::Set);
const auto Functions = K::WithChecks<3>({{
    K::R::Func(L"Do1VStats", S::Do1VStats, 0, 1, 0, K::FuncFlags, NoHelpId, 0),
    K::R::Func(L"SetFreq", S::SetFreq, 2, 2, 0, K::FuncFlags, NoHelpId, 0),
    K::R::Func(L"SetSample", S::SetSample, 2, 2, 0, K::FuncFlags, NoHelpId, 0),
}});
const auto VarGroups = DataVarGroups({Results, Analyses, PlotRows, Columns});
const auto FuncGroups = DataFuncGroups(Functions);

// Plot Setup's first page: the histogram's bar width and range, then the window and the ticks.
constexpr std::array<TPlotSetupField, 9> SetupFields = HistogramSetupFields<TData, CAT::Plot>();
// Opening the Numeric view forgets that the statistics follow the data, as opening the Symbolic view does.
constexpr TStatViewParts<TData> Parts = {S::Symb::View::Start, S::Symb::View::Exit, &S::PlotMenus, &S::DetailMenus,
                                         S::Symb::Opening};
using Views = TStatViews<TData, CStat1VarPlotUI, S::CStat1Editor, SetupFields, Parts>;

constexpr TDataFacts Facts = {.app = {.type = 2, .nameId = 0x3819, .helpId = 0x104, .version = TData::Version},
                              .oneVariable = true,
                              .opensOnNumeric = true,
                              .makeHelp = 1630};
using App = TDataApp<TData, Facts, Views::Facts>;

const TBaseApp Base = App::Base({.varGroups = VarGroups, .funcGroups = FuncGroups, .nameHook = S::Columns::NameHook});

}  // namespace

const TApp AppStatistics1Var = App::Record(&Base);

void Statistics1VarAppInstall() { InstallAppOnce(AppStatistics1Var); }
