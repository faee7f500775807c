// The Inference app's type: its views, its variable groups (results, modes, plot settings, inputs,
// the app settings shared by every app), its functions and its default record.
#include <array>
#include <cstddef>

#include "kit/curve/graphing_rows.h"
#include "kit/data/data_app.h"
#include "kit/curve/graphing_views.h"
#include "kit/form/app_mode_page.h"
#include "apps/inference/inference_app.h"
#include "apps/inference/inference_funcs.h"
#include "apps/inference/inference_plot.h"
#include "apps/inference/inference_vars.h"
#include "apps/inference/inference_views.h"

namespace {

using TData = TInferData;
using CAT = InferenceConstantsAndTypes;
using R = TGraphingRows<TData>;
using L = TGraphingLayout<TData>;
namespace I = Inference;

constexpr uint16_t VarFlags = VarFuncVariable | VarFuncAppVisible | VarFuncCaseSensitive;

// Starts from the kit's row and then overwrites param, flags and helpId, so nothing R::Var puts in
// those three survives. The handlers read param to find their place; maxArgs is the number of
// indexes allowed: 0 for a value, 1 for a column, 2 for a matrix. A null set leaves the row
// without a setter.
constexpr TZQVarFuncDef Row(const wchar_t *name, TZQEvaluate get, TZQStore set, int64_t param, uint8_t maxArgs,
                            uint32_t help) {
  TZQVarFuncDef row = R::Var(name, get, set, 0, maxArgs);
  row.param = param;
  row.flags = VarFlags;
  row.helpId = help;
  return row;
}
// A packed input or result of the block.
TZQVarFuncDef Value(const wchar_t *name, CAT::TVar var, uint32_t help, TZQStore set = nullptr) {
  // Here param is a locator counted in 4-byte words, not the TVar number itself, so these rows
  // need handlers that expect a locator, such as GetVar. Column and Matrix store their plain index
  // instead.
  return Row(name, I::GetVar, set, I::VarLocator(var), 0, help);
}
constexpr TZQVarFuncDef Column(const wchar_t *name, long column, uint32_t help, bool settable = true) {
  return Row(name, I::GetColumnVar, settable ? I::SetColumnVar : nullptr, column, 1, help);
}
// SetMatrixVar also indexes numb.mat with k, so k has to be a matrix number of the block, not a
// locator.
constexpr TZQVarFuncDef Matrix(const wchar_t *name, long k, uint32_t help, bool settable) {
  return Row(name, I::GetMatrixVar, settable ? I::SetMatrixVar : nullptr, k, 2, help);
}

// No row here has a setter: Value's default is null, and the column and the matrices pass false.
const TZQVarFuncDef Results[] = {
    Value(L"Result", CAT::reject, 348),
    Value(L"TestScore", CAT::TestScore, 349),
    Value(L"TestValue", CAT::TestValue, 350),
    Value(L"CritScore", CAT::CritScore, 351),
    Value(L"CritVal1", CAT::CritVal1, 352),
    Value(L"CritVal2", CAT::CritVal2, 353),
    Value(L"Prob", CAT::TestProb, 354),
    Value(L"DF", CAT::plotDF, 355),
    Column(L"ContribList", CAT::ContribList, 356, false),
    Matrix(L"ExpMat", CAT::ExpMat, 394, false),
    Matrix(L"ContribMat", CAT::ContribMat, 357, false),
    Value(L"Slope", CAT::slope, 358),
    Value(L"Inter", CAT::intercept, 359),
    Value(L"corr", CAT::corr, 360),
    Value(L"coefDet", CAT::coefDet, 361),
    Value(L"serrLine", CAT::seLine, 362),
    Value(L"serrSlope", CAT::seSlope, 363),
    Value(L"serrInter", CAT::seInter, 364),
    Value(L"Yval", CAT::Yval, 365),
    Value(L"serrY", CAT::serrY, 366),
    Value(L"SS", CAT::SS, 368),
    Value(L"SSerr", CAT::SSerror, 369),
    Value(L"MS", CAT::MS, 370),
    Value(L"MSerr", CAT::MSerror, 371),
    Value(L"Fval", CAT::Fval, 372),
    Value(L"DFerr", CAT::DFerror, 373),
};

// The param, 0 to 3, is the case ModeField switches on, so a new mode needs a case there as well
// as a row here. InfType has no fixed place: the current method decides which selector field it
// reads and writes.
const TZQVarFuncDef Modes[] = {
    Row(L"Method", I::ModeVarGet, I::ModeVarSet, 0, 0, 399),
    Row(L"InfType", I::ModeVarGet, I::ModeVarSet, 1, 0, 398),
    Row(L"AltHyp", I::ModeVarGet, I::ModeVarSet, 2, 0, 400),
    Row(L"DataType", I::ModeVarGet, I::ModeVarSet, 3, 0, 401),
};

// The histogram settings, then the shared plot rows without the plot method.
constexpr size_t PlotRowCount = 3 + std::size(R::PlotVars) - 1;
// The length counts on exactly one shared row being the plot method. With ten shared rows, for
// example, the array holds 3 + 10 - 1 = 12: three histogram rows, then nine copied ones at 3 to
// 11. If no row matched, the loop would write one past the end; if two did, the last entry would
// stay empty.
constexpr std::array<TZQVarFuncDef, PlotRowCount> MakePlotRows() {
  std::array<TZQVarFuncDef, PlotRowCount> rows{};
  rows[0] = R::Real(L"Hmin", L::Results(offsetof(CAT::Plot, hH.lower)));
  rows[1] = R::Real(L"Hmax", L::Results(offsetof(CAT::Plot, hH.upper)));
  // The bar width takes a setter limited by fGT0, so zero and negative widths are refused; the
  // range ends above name no setter of their own.
  rows[2] = R::Real(L"Hwidth", L::Results(offsetof(CAT::Plot, HWidth)), RealReel<zqreal>::Ltd<fGT0>::Set);
  size_t k = 3;
  for (const TZQVarFuncDef &row : R::PlotVars)
    if (row.evaluate != VariableGetGraphingMethod) rows[k++] = row;
  return rows;
}
const std::array<TZQVarFuncDef, PlotRowCount> PlotRows = MakePlotRows();

// Each Value row names the setter that checks it, as Value would otherwise leave the setter null.
// Set0to1 holds Alpha and Conf strictly between 0 and 1. I1 to I4 are neighbouring columns counted
// from CAT::I1, so the four indexes must stay together.
const TZQVarFuncDef Inputs[] = {
    Value(L"Alpha", CAT::alpha, 375, I::Set0to1),
    Value(L"Conf", CAT::C, 376, I::Set0to1),
    Value(L"Mean\u2081", CAT::sampMean, 377, I::SetAny),
    Value(L"Mean\u2082", CAT::sampMean2, 378, I::SetAny),
    Value(L"\u03C3\u2081", CAT::popStdDev, 379, I::SetPos),
    Value(L"\u03C3\u2082", CAT::popStdDev2, 380, I::SetPos),
    Value(L"s\u2081", CAT::sampStdDev, 381, I::SetPos),
    Value(L"s\u2082", CAT::sampStdDev2, 382, I::SetPos),
    Value(L"x\u2081", CAT::p, 383, I::SetCount),
    Value(L"x\u2082", CAT::p2, 384, I::SetCount),
    Value(L"n\u2081", CAT::n, 385, I::SetCount),
    Value(L"n\u2082", CAT::n2, 386, I::SetCount),
    Value(L"\u03BC\u2080", CAT::mu0, 387, I::SetAny),
    Value(L"\u03C0\u2080", CAT::prop0, 388, I::SetAny),
    Row(L"Pooled", I::GetPooled, I::SetPooled, 0, 0, 389),
    Column(L"ObsList", CAT::ObsList, 390),
    Column(L"ProbList", CAT::ProbList, 391),
    Column(L"ExpList", CAT::ExpList, 392),
    Matrix(L"ObsMat", CAT::ObsMat, 393, true),
    Column(L"Xlist", CAT::Xlist, 395),
    Column(L"Ylist", CAT::Ylist, 396),
    Value(L"Xval", CAT::Xval, 367, I::SetAny),
    Column(L"I1", CAT::I1, 1476),
    Column(L"I2", CAT::I1 + 1, 1476),
    Column(L"I3", CAT::I1 + 2, 1476),
    Column(L"I4", CAT::I1 + 3, 1476),
};

// The same as VarFlags but without VarFuncVariable, as these rows are called and not stored to.
constexpr uint16_t FuncFlags = VarFuncAppVisible | VarFuncCaseSensitive;
// A function row; param tells a shared handler the procedure or interval kind it serves.
constexpr TZQVarFuncDef Func(const wchar_t *name, TZQEvaluate fn, uint8_t minArgs, uint8_t maxArgs, uint16_t mask,
                             int64_t index, uint32_t help, uint16_t command) {
  TZQVarFuncDef row = R::Func(name, fn, minArgs, maxArgs, mask, FuncFlags, help, command);
  row.param = index;
  return row;
}
// The hex mask has one bit for each argument to evaluate: 0x7 covers three, 0xF four. 0xFF reaches
// eight, enough for HypZ2mean, while HypT2mean with nine needs 0x1FF. For DoHyp and DoConf the
// param runs 0 to 5: one mean, two means, one proportion, two proportions, then one and two means
// by T.
const TZQVarFuncDef Functions[] = {
    Func(L"DoInference", I::DoInference, 0, 0, 0, 1, 403, 126),
    Func(L"HypZ1mean", I::DoHyp, 6, 6, 0xFF, 0, 404, 127),
    Func(L"HypZ2mean", I::DoHyp, 8, 8, 0xFF, 1, 405, 127),
    Func(L"HypZ1prop", I::DoHyp, 5, 5, 0xFF, 2, 406, 128),
    Func(L"HypZ2prop", I::DoHyp, 6, 6, 0xFF, 3, 407, 128),
    Func(L"HypT1mean", I::DoHyp, 6, 6, 0xFF, 4, 408, 129),
    // Every one of the nine arguments is evaluated.
    Func(L"HypT2mean", I::DoHyp, 9, 9, 0x1FF, 5, 409, 129),
    Func(L"ConfZ1mean", I::DoConf, 4, 4, 0xFF, 0, 410, 130),
    Func(L"ConfZ2mean", I::DoConf, 7, 7, 0xFF, 1, 411, 130),
    Func(L"ConfZ1prop", I::DoConf, 3, 3, 0xFF, 2, 412, 131),
    Func(L"ConfZ2prop", I::DoConf, 5, 5, 0xFF, 3, 413, 131),
    Func(L"ConfT1mean", I::DoConf, 4, 4, 0xFF, 4, 414, 132),
    Func(L"ConfT2mean", I::DoConf, 8, 8, 0xFF, 5, 415, 132),
    Func(L"Chi2GOF", I::DoChi2GOF, 3, 3, 0x7, 0, 416, 133),
    Func(L"Chi2TwoWay", I::DoChi2TwoWay, 1, 1, 0x1, 0, 417, 133),
    Func(L"LinRegrTTest", I::DoLinRegrTTest, 3, 3, 0x7, 0, 418, 134),
    Func(L"LinRegrTConfSlope", I::DoLinRegrTConfSlope, 3, 3, 0x7, 0, 419, 134),
    Func(L"LinRegrTConfInt", I::DoLinRegrTConfSlope, 3, 3, 0x7, 1, 420, 134),
    Func(L"LinRegrTMeanResp", I::DoLinRegrTMeanResp, 4, 4, 0xF, 0, 421, 134),
    Func(L"LinRegrTPredInt", I::DoLinRegrTMeanResp, 4, 4, 0xF, 1, 422, 134),
    // Every one of up to fourteen groups is evaluated; a single group is refused as too little data
    // by the computation, not by the count of arguments.
    Func(L"AnovaOneWay", I::DoAnovaOneWay, 1, 14, 0x3FFF, 0, 423, 135),
};
static_assert(std::size(Functions) == 21, "the app offers 21 functions");

// NameVarGroups below picks these groups by position, so moving, adding or removing one here means
// changing its indexes too.
const TVarGroup VarGroups[] = {
    {8208, {long(std::size(Results)), Results}, 0},
    {8206, {long(std::size(Modes)), Modes}, 0},
    {8205, {long(PlotRows.size()), PlotRows.data()}, 0},
    {8207, {long(std::size(Inputs)), Inputs}, 0},
    ModesVarsGroup,
};
const TVarGroup FuncGroups[] = {{0x14, {long(std::size(Functions)), Functions}, 0}};
const TAppRowGroup NameVarGroups[] = {VarGroups[0].rows, VarGroups[1].rows, VarGroups[2].rows, VarGroups[3].rows,
                                      ModesVarsGroup.rows};
const TAppRowGroup NameFuncGroups[] = {FuncGroups[0].rows};

// Plot Setup's first page: the histogram's bar width and range, then the window and the ticks.
constexpr std::array<TPlotSetupField, 9> SetupFields = HistogramSetupFields<TData, CAT::Plot>();
using PlotSetup = TGraphingPlotSetup<TData, SetupFields>;

// Each entry gives the view, its start and exit routines and its help; a null stands where a view
// has no such routine. The detail view shares Plot::Exit with the plot itself.
constexpr std::array<TViewFacts, 8> ViewFacts = {{
    {ViewSymb, I::Symb::Start, I::Symb::Exit, TData::Help.symb},
    {ViewPlot, I::Plot::Start, I::Plot::Exit, TData::Help.plot},
    {ViewNum, I::Num::Start, I::Num::Exit, TData::Help.num},
    {ViewSymbSetup, startStandardSymbSetup, nullptr, 0x13},
    {ViewPlotSetup, PlotSetup::Start, PlotSetup::Exit, TData::Help.plotSetup},
    {ViewNumSetup, nullptr, nullptr, TData::Help.numSetup},
    {ViewPlotDetail, I::Plot::StartDetail, I::Plot::Exit, PresetViewHelp},
    {ViewAutoscale, I::Plot::StartAutoscale, nullptr, PresetViewHelp},
}};
// Its lists are its own: no other app imports them.
constexpr TDataFacts Facts = {.app = {.type = 4, .nameId = 0xE43, .helpId = 0x14A, .version = TData::Version},
                              .offersColumns = false};
using App = TDataApp<TData, Facts, ViewFacts>;

// The groups refer to their rows by pointer, so every table named here must live as long as the
// app record does. The name hook covers what the fixed rows cannot: columns known by their own
// names.
const TBaseApp Base = App::Base({.varGroups = VarGroups,
                                 .funcGroups = FuncGroups,
                                 .nameVarGroups = NameVarGroups,
                                 .nameFuncGroups = NameFuncGroups,
                                 .nameHook = I::CanYouMakeSenseOf});

}  // namespace

const TApp AppInference = App::Record(&Base);

void InferenceAppInstall() { InstallAppOnce(AppInference); }
