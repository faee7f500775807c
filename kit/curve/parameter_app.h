// The variable groups, the function group and the type record of an app whose curves run over a
// parameter of its own (T of the Parametric app, θ of the Polar app), made from its data block
// TData, which gives besides the kit's statics:
//   static constexpr const wchar_t *ParameterNames[3];  the range's ends and the step ("Tmin" ...)
//   static constexpr bool FormulasInOrder;              the formula variables listed 1 to 9 and 0
//                                                       (else in keypad order)
// The groups: the formula variables, the parameter's three and the window's, the numeric ones,
// the app's modes; the functions CHECK, UNCHECK and ISCHECK.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "kit/curve/curve_rows.h"
#include "kit/curve/graphing_rows.h"
#include "kit/curve/graphing_type.h"
#include "kit/plot/view/plot_graphix.h"

template <class TData>
struct TParameterRows {
  using R = TGraphingRows<TData>;
  using L = TGraphingLayout<TData>;
  static_assert(IsParameterPlot<typename TData::TResultsType>, "the results are the parameter's range and step");

  static constexpr auto FormulaRows = R::FormulaRows(true, TData::FormulasInOrder);
  static constexpr size_t WindowRows = std::size(R::PlotVars);
  static constexpr std::array<TZQVarFuncDef, 3 + WindowRows> MakePlotRows() {
    std::array<TZQVarFuncDef, 3 + WindowRows> rows{};
    rows[0] = R::Real(TData::ParameterNames[0], L::Results(offsetof(TParameterPlot, range.lower)));
    rows[1] = R::Real(TData::ParameterNames[1], L::Results(offsetof(TParameterPlot, range.upper)));
    rows[2] =
        R::Real(TData::ParameterNames[2], L::Results(offsetof(TParameterPlot, step)), RealReel<zqreal>::Ltd<fGT0>::Set);
    for (size_t i = 0; i < WindowRows; ++i) rows[3 + i] = R::PlotVars[i];
    return rows;
  }
  static constexpr auto PlotRows = MakePlotRows();

  static constexpr TAppRowGroup Formulas = {long(FormulaRows.size()), FormulaRows.data()};
  static constexpr TAppRowGroup Plot = {long(PlotRows.size()), PlotRows.data()};
  static constexpr TAppRowGroup Numeric = {long(std::size(R::NumericVars)), R::NumericVars};
};

template <class TData>
struct TParameterApp : TCurveRows<TData, TParameterRows<TData>> {};
