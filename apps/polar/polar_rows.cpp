// The Polar app's facts, from which the kit makes its views, its type record and its default
// record, and its formula access record.
#include "kit/curve/curve_app.h"
#include "apps/polar/polar_app.h"
#include "apps/polar/polar_plot_ui.h"

namespace {

// No integer or trigonometric zoom.
constexpr TCurveFacts Facts = {
    .app = {.type = 6, .nameId = 0x3A09, .helpId = 0x239, .version = TPolarData::Version},
    .setupTexts = {0x3A00, 0x3A01, 0x3A02, 0x3A03, 0x3A04, 0x3A05},
    .dropped = 1u << ViewZoomInteger | 1u << ViewZoomTrig,
};
using App = TCurveApp<TPolarData, CPolarPlotUI, Facts>;

}  // namespace

const TApp AppPolar = App::Record();

void PolarAppInstall() { InstallAppOnce(AppPolar); }
