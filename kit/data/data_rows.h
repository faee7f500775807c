// The rows an app of data lists for programs, made from its block TData: a variable bound to what
// its shared handler reads (a place, an analysis, a column), the analyses and the ten fixed columns
// named by their letter and number, the histogram's settings before the shared plot rows, the
// function rows with CHECK, UNCHECK and ISCHECK after them, and the app's groups in the order every
// app of data lists them (results, analyses, plot settings, columns, modes).
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "kit/curve/graphing_rows.h"

// The names of the numbered rows of a letter: index i is the letter and the digit of i + 1 (the
// tenth, index 9, is the letter and 0).
template <wchar_t Letter>
struct TNumberedNames {
  wchar_t text[10][3];
  static constexpr TNumberedNames Make() {
    TNumberedNames n{};
    for (int i = 0; i < 10; ++i) n.text[i][0] = Letter, n.text[i][1] = wchar_t(L'0' + (i + 1) % 10);
    return n;
  }
};
template <wchar_t Letter>
inline constexpr TNumberedNames<Letter> NumberedNames = TNumberedNames<Letter>::Make();

template <class TData>
struct TDataRowKit {
  using R = TGraphingRows<TData>;
  using L = TGraphingLayout<TData>;
  static constexpr uint16_t FuncFlags = VarFuncAppVisible | VarFuncCaseSensitive;

  // A variable whose shared handlers read param; help is the row's help id.
  static constexpr TZQVarFuncDef Var(const wchar_t *name, TZQEvaluate get, TZQStore set, int64_t param, uint8_t maxArgs,
                                     uint32_t help = NoHelpId) {
    TZQVarFuncDef row = R::Var(name, get, set, param, maxArgs);
    row.helpId = help;
    return row;
  }
  // A read-only variable for each statistic of a table (rows with a name and a place), bound to
  // its place in the record.
  template <const auto &Table>
  static constexpr std::array<TZQVarFuncDef, std::size(Table)> Results(TZQEvaluate get) {
    std::array<TZQVarFuncDef, std::size(Table)> rows{};
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = Var(Table[i].name, get, nullptr, Table[i].place, 0);
    return rows;
  }
  // N variables named by the letter and the numbers 1 to N, each bound to its index, with one
  // argument at most (the analyses).
  template <wchar_t Letter, size_t N>
  static constexpr std::array<TZQVarFuncDef, N> Numbered(TZQEvaluate get, TZQStore set) {
    static_assert(N <= 10, "ten numbered names at most");
    std::array<TZQVarFuncDef, N> rows{};
    for (size_t i = 0; i < N; ++i) rows[i] = Var(NumberedNames<Letter>.text[i], get, set, int64_t(i), 1);
    return rows;
  }
  // The ten fixed columns in keypad order (7 8 9, 4 5 6, 1 2 3, 0), each bound to its index.
  template <wchar_t Letter>
  static constexpr std::array<TZQVarFuncDef, 10> KeypadColumns(TZQEvaluate get, TZQStore set) {
    constexpr long keypad[10] = {6, 7, 8, 3, 4, 5, 0, 1, 2, 9};
    std::array<TZQVarFuncDef, 10> rows{};
    for (size_t i = 0; i < 10; ++i) rows[i] = Var(NumberedNames<Letter>.text[keypad[i]], get, set, keypad[i], 1);
    return rows;
  }
  // Hmin, Hmax and Hwidth of the block's plot part TPlot (its range hH and width HWidth), then the
  // shared plot rows without the plot method.
  template <class TPlot>
  static constexpr std::array<TZQVarFuncDef, 3 + std::size(R::PlotVars) - 1> HistogramPlotRows() {
    std::array<TZQVarFuncDef, 3 + std::size(R::PlotVars) - 1> rows{};
    rows[0] = R::Real(L"Hmin", L::Results(offsetof(TPlot, hH.lower)), RealReel<zqreal>::Set);
    rows[1] = R::Real(L"Hmax", L::Results(offsetof(TPlot, hH.upper)), RealReel<zqreal>::Set);
    rows[2] = R::Real(L"Hwidth", L::Results(offsetof(TPlot, HWidth)), RealReel<zqreal>::Ltd<fGT0>::Set);
    size_t k = 3;
    for (const TZQVarFuncDef &row : R::PlotVars)
      if (row.evaluate != VariableGetGraphingMethod) rows[k++] = row;
    return rows;
  }
  // The app's own function rows, then CHECK, UNCHECK and ISCHECK.
  template <size_t N>
  static constexpr std::array<TZQVarFuncDef, N + 3> WithChecks(const std::array<TZQVarFuncDef, N> &own) {
    std::array<TZQVarFuncDef, N + 3> rows{};
    for (size_t i = 0; i < N; ++i) rows[i] = own[i];
    for (size_t i = 0; i < 3; ++i) rows[N + i] = R::CheckFunctions[i];
    return rows;
  }
};

// The variable groups of an app of data, in the order every one lists them: its results, its
// analyses (or what stands in their place), its plot settings, its columns (or inputs), then the
// modes every app has.
struct TDataGroups {
  std::span<const TZQVarFuncDef> results, analyses, plot, columns;
};
inline std::array<TVarGroup, 5> DataVarGroups(const TDataGroups &g) {
  const auto group = [](uint32_t title, std::span<const TZQVarFuncDef> rows) {
    return TVarGroup{title, {long(rows.size()), rows.data()}, 0};
  };
  return {group(0x2010, g.results), group(0x200E, g.analyses), group(0x200D, g.plot), group(0x200F, g.columns),
          ModesVarsGroup};
}
// The one function group of an app of data.
inline std::array<TVarGroup, 1> DataFuncGroups(std::span<const TZQVarFuncDef> rows) {
  return {TVarGroup{0x14, {long(rows.size()), rows.data()}, 0}};
}
