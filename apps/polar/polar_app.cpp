#include "apps/polar/polar_app.h"

namespace {

using TData = TPolarData;
using TPlot = Polar::AppConstantsAndTypes::Plot;

const TPersistedType<2, 1> PlotType = ParameterPlotRecord(TPlot::TypeId, L"thetA", L"theta_step");

}  // namespace

const TPersistedTypeBase *const TPlot::persisted_type = &PlotType;
// θ from 0 to 2π by π/24.
const TData TData::defaults = ParameterDefaults<TData>({ZQ_0, ZQLit("6.28318530718")}, ZQLit("0.1308996939"));
const TPersistedTypeBase *const TData::persisted_type = TData::Kit::Record();

const TApp &TData::AppType() { return AppPolar; }
