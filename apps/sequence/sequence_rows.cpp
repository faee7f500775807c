// The Sequence app's facts and rows, from which the kit makes its views, its type record and its
// default record: its four groups of variables (the sequences, the plot window, the numeric
// settings, the modes) and its group of functions (CHECK, UNCHECK, ISCHECK).
#include <array>
#include <cstddef>

#include "kit/curve/curve_app.h"
#include "kit/curve/curve_rows.h"
#include "kit/curve/graphing_rows.h"
#include "kit/curve/graphing_type.h"
#include "apps/sequence/sequence_app.h"
#include "apps/sequence/sequence_num.h"
#include "apps/sequence/sequence_plot.h"
#include "apps/sequence/sequence_symb.h"
#include "apps/sequence/sequence_terms.h"

namespace {

using TData = TSequenceData;
using R = TGraphingRows<TData>;
using L = TGraphingLayout<TData>;
using TPlot = Sequence::AppConstantsAndTypes::Plot;
using Sequence::CSequencePlotUI;

// The sequences, listed in keypad order (7 8 9, 4 5 6, 1 2 3, 0); param is the group.
constexpr std::array<TZQVarFuncDef, 10> MakeTermRows() {
  std::array<TZQVarFuncDef, 10> rows{};
  for (long i = 0; i < 10; ++i) {
    const long g = R::ListedGroup(i);
    // A store names its slot by the index as written: U1(N), U1(1) or U1(2).
    TZQVarFuncDef row =
        R::Var(R::Names.text[g * 3], Sequence::TermEvalCB, Sequence::TermStoreCB, g, 1, VarFuncStoreUnevaluated);
    row.helpId = 0x238;
    rows[size_t(i)] = row;
  }
  return rows;
}
constexpr auto TermRows = MakeTermRows();

constexpr bool SameName(const wchar_t *a, const wchar_t *b) {
  for (; *a != 0 && *a == *b; ++a, ++b) {
  }
  return *a == *b;
}

// Nmin and Nmax, then the window's rows but the plot method (a sequence is drawn by its terms).
constexpr std::array<TZQVarFuncDef, 23> MakePlotRows() {
  std::array<TZQVarFuncDef, 23> rows{};
  rows[0] = R::Real(L"Nmin", L::Results(offsetof(TPlot, nN.lower)), RealReel<zqreal>::Ltd<fFinIntGE0>::Set);
  rows[1] = R::Real(L"Nmax", L::Results(offsetof(TPlot, nN.upper)), RealReel<zqreal>::Ltd<fFinIntGE0>::Set);
  rows[0].helpId = 0x35;
  rows[1].helpId = 0x36;
  size_t at = 2;
  for (const TZQVarFuncDef &row : R::PlotVars)
    if (!SameName(row.name, L"PlotMethod")) rows[at++] = row;
  return rows;
}
constexpr auto PlotRows = MakePlotRows();

constexpr std::array<TZQVarFuncDef, 5> MakeNumericRows() {
  std::array<TZQVarFuncDef, 5> rows{};
  size_t at = 0;
  for (const TZQVarFuncDef &row : R::NumericVars) rows[at++] = row;
  rows[0].store = RealReel<zqreal>::Ltd<fFinIntGE0>::Set;
  rows[1].store = RealReel<zqreal>::Ltd<fFinIntGT0>::Set;
  for (size_t i = 0; i < rows.size(); ++i) rows[i].helpId = uint32_t(0x3B + i);
  return rows;
}
constexpr auto NumericRows = MakeNumericRows();

struct TSequenceGroups {
  static constexpr TAppRowGroup Formulas = {long(TermRows.size()), TermRows.data()};
  static constexpr TAppRowGroup Plot = {long(PlotRows.size()), PlotRows.data()};
  static constexpr TAppRowGroup Numeric = {long(NumericRows.size()), NumericRows.data()};
};
using TSequenceRows = TCurveRows<TData, TSequenceGroups>;

// Its own Symbolic view (the definitions' cells), Numeric view and Plot Setup.
struct TSequenceSymb {
  static constexpr auto Start = Sequence::Symb::Start;
  static constexpr auto Exit = Sequence::Symb::Exit;
};
struct TSequenceNum {
  static constexpr auto Start = Sequence::Num::Start;
  static constexpr auto Exit = Sequence::Num::Exit;
  static constexpr auto SetupStart = Sequence::Num::SetupStart;
  static constexpr auto SetupExit = Sequence::Num::SetupExit;
};
struct TSequencePlotSetup {
  static constexpr auto Start = Sequence::Plot::SetupStart;
  static constexpr auto Exit = Sequence::Plot::SetupExit;
};

// Named by the app type's own name string, as the app list names its built-in instance; no zooms
// but autoscale.
constexpr TCurveFacts Facts = {
    .app = {.type = 7, .nameId = 0x2614, .helpId = 0x232, .version = TData::Version},
    .dropped = 1u << ViewZoomDecimal | 1u << ViewZoomInteger | 1u << ViewZoomTrig,
};
using App = TCurveApp<TData, CSequencePlotUI, Facts, TSequenceRows, TSequenceNum, TSequenceSymb, TSequencePlotSetup>;

}  // namespace

const TApp AppSequence = App::Record();

const TZQVarFuncDef *Sequence::TermRow(long group) {
  for (const TZQVarFuncDef &row : TermRows)
    if (row.param == group) return &row;
  return nullptr;
}

void SequenceAppInstall() { InstallAppOnce(AppSequence); }
