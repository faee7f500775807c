#include "apps/parametric/parametric_app.h"

namespace {

using TData = TParametricData;
using TPlot = Parametric::AppConstantsAndTypes::Plot;

const TPersistedType<2, 1> PlotType = ParameterPlotRecord(TPlot::TypeId, L"tT", L"t_step");

}  // namespace

const TPersistedTypeBase *const TPlot::persisted_type = &PlotType;
// T from 0 to 12 by 0.05.
const TData TData::defaults = ParameterDefaults<TData>({ZQ_0, ZQLit("12")}, ZQLit("0.05"));
const TPersistedTypeBase *const TData::persisted_type = TData::Kit::Record();

const TApp &TData::AppType() { return AppParametric; }
