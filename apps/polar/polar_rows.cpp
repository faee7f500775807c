// The Polar app's type: its views, its four groups of variables and its group of functions,
// its formula access record, and its default record.
#include "apps/framework/graphing/graphing_symb.h"
#include "apps/framework/graphing/parameter_app.h"
#include "apps/polar/polar_app.h"
#include "apps/polar/polar_plot_ui.h"

namespace {

using TData = TPolarData;
using Symb = TGraphingSymb<TData>;
using Num = TGraphingNum<TData>;
constexpr auto SetupFields = ParameterSetupFields<TData>({0x3A00, 0x3A01, 0x3A02, 0x3A03, 0x3A04, 0x3A05});
using PlotSetup = TGraphingPlotSetup<TData, SetupFields>;

// The first ten rows: no integer or trigonometric zoom.
constexpr long PolarViews = 10;
constexpr std::array<TView, 12> Views =
    GraphingViews({Symb::Start, Symb::Exit, PolarPlot::Start, PolarPlot::Exit, Num::Start, Num::Exit, PlotSetup::Start,
                   PlotSetup::Exit, Num::SetupStart, Num::SetupExit, PolarPlot::StartDetail, PolarPlot::StartTable,
                   TData::Help.symb, TData::Help.plot, TData::Help.num, TData::Help.plotSetup, TData::Help.numSetup},
                  TData::ExamId);

using App = TParameterApp<TData>;
const TBaseApp Base = App::Base(6, 0x3A09, 0x239, {Views.data(), PolarViews});

}  // namespace

const CFormulaDorm::TAccess TData::access = TFormulaAccess<TData>::access;
const TApp AppPolar = App::Record(6, &Base);

void PolarAppInstall() { App::Install(AppPolar); }
