// The two-variable app's type: its views, its variable groups (results, analyses, plot settings,
// columns, modes), its functions and its default record.
#include <array>
#include <cstddef>

#include "kit/data/data_app.h"
#include "kit/data/data_rows.h"
#include "kit/data/stat_views.h"
#include "apps/statistics/stat2_app.h"
#include "apps/statistics/stat2_plot.h"
#include "apps/statistics/stat2_symb.h"
#include "apps/statistics/stat2_vars.h"

namespace {

using TData = TStat2Data;
using CAT = Stats2VarConstantsAndTypes;
using R = TGraphingRows<TData>;
using K = TDataRowKit<TData>;
namespace S = Statistics2Var;

const auto Results = K::Results<S::TwoVarStats>(S::GetResultVar);
const auto Analyses = K::Numbered<S::AnalysisLetter, CAT::NbAnalyses>(S::GetAnalysisVar, S::SetAnalysisVar);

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
const auto Columns = K::KeypadColumns<L'C'>(S::Columns::Get, S::Columns::Set);

const auto Functions = K::WithChecks<6>({{
    R::Func(L"PredX", S::PredX, 1, 1, 0xFFFF, K::FuncFlags, 324, 0),
    R::Func(L"PredY", S::PredY, 1, 1, 0xFFFF, K::FuncFlags, 325, 0),
    R::Func(L"Resid", S::Resid, 0, 1, 0, K::FuncFlags, 326, 0),
    R::Func(L"Do2VStats", S::Do2VStats, 0, 1, 0, K::FuncFlags, 327, 0),
    R::Func(L"SetDepend", S::SetDepend, 2, 2, 0, K::FuncFlags, 328, 0),
    R::Func(L"SetIndep", S::SetIndep, 2, 2, 0, K::FuncFlags, 329, 0),
}});
const auto VarGroups = DataVarGroups({Results, Analyses, PlotRows, Columns});
const auto FuncGroups = DataFuncGroups(Functions);

// Plot Setup's first page: the window and the ticks.
constexpr auto SetupFields = WindowSetupFields<TData>();
// Opening the Numeric view forgets that the statistics describe the data.
void Invalidate(TData &d) { d.Invalidate(); }
constexpr TStatViewParts<TData> Parts = {S::Symb::View::Start, S::Symb::View::Exit, &S::PlotMenus, &S::DetailMenus,
                                         Invalidate};
using Views = TStatViews<TData, CStat2VarPlotUI, S::CStat2Editor, SetupFields, Parts>;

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
using App = TDataApp<TData, Facts, Views::Facts>;

const TBaseApp Base = App::Base({.varGroups = VarGroups,
                                 .funcGroups = FuncGroups,
                                 .nameHook = S::Columns::NameHook,
                                 .GetExtraPTTInfo = GetExtraPTTInfo});

}  // namespace

const TApp AppStatistics2Var = App::Record(&Base);

void Statistics2VarAppInstall() { InstallAppOnce(AppStatistics2Var); }
