// The Function app's facts and rows, from which the kit makes its views, its type record and its
// default record: its five groups of variables and its group of functions, and its formula access
// record.
#include <cstddef>

#include "kit/core/app_core.h"
#include "kit/curve/graphing_rows.h"
#include "kit/curve/curve_app.h"
#include "kit/curve/curve_rows.h"
#include "kit/curve/graphing_symb.h"
#include "apps/function/function_app.h"
#include "apps/function/function_funcs.h"
#include "apps/function/function_plot.h"
#include "apps/function/function_plot_ui.h"

namespace {

using TData = TFunctionData;
using TPlot = Function::AppConstantsAndTypes::Plot;
using R = TGraphingRows<TData>;
using L = TGraphingLayout<TData>;

// Each place is computed with offsetof from the members of TPlot, so reordering that struct moves
// the rows along with it. The script name and the member name are separate: SignedArea reads
// signed_area.
const TZQVarFuncDef Results[] = {
    R::Real(L"Extremum", L::Results(offsetof(TPlot, extremum))),
    R::Real(L"Isect", L::Results(offsetof(TPlot, isect))),
    R::Real(L"Root", L::Results(offsetof(TPlot, root))),
    R::Real(L"SignedArea", L::Results(offsetof(TPlot, signed_area))),
    R::Real(L"Slope", L::Results(offsetof(TPlot, slope))),
};

// Group n is F(n+1), group 9 F0; the menu lists them in keypad order.
constexpr auto Symbolic = R::FormulaRows(true);

// Flags shared by the app's five own functions; the check functions bring their own rows from the
// kit.
constexpr uint16_t NumericFunction = VarFuncMapLists | VarFuncAppVisible | VarFuncCaseSensitive;
const TZQVarFuncDef Functions[] = {
    R::Func(L"EXTREMUM", FunctionEXTREMUM, 2, 2, 0x2, NumericFunction, 0x5C, 0x20),
    R::Func(L"ISECT", FunctionISECT, 2, 3, 0, NumericFunction, 0x5D, 0x1F),
    R::Func(L"ROOT", FunctionROOT, 2, 2, 0x2, NumericFunction, 0x5E, 0x1F),
    R::Func(L"AREA", FunctionAREA, 3, 4, 0, NumericFunction, 0x5B, 0x21),
    R::Func(L"SLOPE", FunctionSLOPE, 2, 2, 0x2, NumericFunction, 0x5F, 0x22),
    R::CheckFunctions[0],
    R::CheckFunctions[1],
    R::CheckFunctions[2],
};

// The counts come from the arrays themselves, so a row added above is picked up without further
// change. Only the formula group carries extra bits, R::FormulaBits. Symbolic must stay at
// namespace scope: its data() pointer has to be a constant address for this table to be constexpr.
constexpr TVarGroup VarGroups[] = {
    {0x2010, {long(std::size(Results)), Results}, 0},
    {0x200E, {long(Symbolic.size()), Symbolic.data()}, R::FormulaBits},
    {0x200D, {long(std::size(R::PlotVars)), R::PlotVars}, 0},
    {0x200F, {long(std::size(R::NumericVars)), R::NumericVars}, 0},
    ModesVarsGroup,
};
// Like VarGroups, this is a template argument of TGroupRows, so it must be a compile-time constant
// with static storage.
constexpr TVarGroup FuncGroups[] = {{0x14, {long(std::size(Functions)), Functions}, 0}};

using TFunctionRows = TGroupRows<TData, VarGroups, FuncGroups, TData::GetExtraPTTInfo>;

// The menus are defined in other source files, but just their addresses are used here, so the
// order in which those files are initialised does not matter.
constexpr TCurveFacts Facts = {
    .app = {.type = 0, .nameId = 0x2031, .helpId = 0x4C, .version = TData::Version},
    .plotMenus = &FunctionPlot::PlotMenus,
    .detailMenus = &FunctionPlot::DetailMenus,
    .tableMenus = &FunctionPlot::TableMenus,
};
using App = TCurveApp<TData, CFunctionPlotUI, Facts, TFunctionRows>;

}  // namespace

// The Numeric view passes the address of this record to its table, together with the mask of
// checked formulas.
const CFormulaDorm::TAccess TData::access = TFormulaAccess<TData>::access;

const TApp AppFunction = App::Record();

void FunctionAppInstall() { InstallAppOnce(AppFunction); }
