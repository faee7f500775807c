// The Parametric app's facts, from which the kit makes its views, its type record and its default
// record, and its formula access record.
#include "kit/curve/curve_app.h"
#include "apps/parametric/parametric_app.h"
#include "apps/parametric/parametric_plot_ui.h"

namespace {

constexpr TCurveFacts Facts = {
    .app = {.type = 5, .nameId = 0x3C0A, .helpId = 0x22B, .version = TParametricData::Version},
    .setupTexts = {0x3C00, 0x3C01, 0x3C02, 0x3C03, 0x3C04, 0x3C05},
};
using App = TCurveApp<TParametricData, CParametricPlotUI, Facts>;

}  // namespace

const TApp AppParametric = App::Record();

void ParametricAppInstall() { InstallAppOnce(AppParametric); }
