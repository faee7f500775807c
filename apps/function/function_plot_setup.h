// The Function app's Plot Setup: page 1 (the plot window and the tick spacings, bound to the app
// data), then the shared page 2 of the graphing apps and the shared background picture page.
#pragma once

#include "apps/framework/app_types.h"

namespace FunctionPlotSetup {
void Start(const TView *view);
void Exit(const TView *next);
}  // namespace FunctionPlotSetup
