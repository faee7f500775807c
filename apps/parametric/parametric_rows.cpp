// The Parametric app's type: its views, its four groups of variables and its group of functions,
// its formula access record, and its default record.
#include "apps/framework/graphing/graphing_symb.h"
#include "apps/framework/graphing/parameter_app.h"
#include "apps/parametric/parametric_app.h"
#include "apps/parametric/parametric_plot_ui.h"

namespace {

using TData = TParametricData;
using Symb = TGraphingSymb<TData>;
using Num = TGraphingNum<TData>;
constexpr auto SetupFields = ParameterSetupFields<TData>({0x3C00, 0x3C01, 0x3C02, 0x3C03, 0x3C04, 0x3C05});
using PlotSetup = TGraphingPlotSetup<TData, SetupFields>;

constexpr std::array<TView, 12> Views = GraphingViews(
    {Symb::Start, Symb::Exit, ParametricPlot::Start, ParametricPlot::Exit, Num::Start, Num::Exit, PlotSetup::Start,
     PlotSetup::Exit, Num::SetupStart, Num::SetupExit, ParametricPlot::StartDetail, ParametricPlot::StartTable,
     TData::Help.symb, TData::Help.plot, TData::Help.num, TData::Help.plotSetup, TData::Help.numSetup},
    TData::ExamId);

using App = TParameterApp<TData>;
const TBaseApp Base = App::Base(5, 0x3C0A, 0x22B, Views);

}  // namespace

const CFormulaDorm::TAccess TData::access = TFormulaAccess<TData>::access;
const TApp AppParametric = App::Record(5, &Base);

void ParametricAppInstall() { App::Install(AppParametric); }
