// The Function app's Plot view: the checked functions of X drawn in their colours, compiled to
// bytecode where they can be.
#pragma once

#include "apps/framework/app_types.h"

namespace FunctionPlot {

// The Start and Exit of the Plot row of the app's views.
void Start(const TView *view);
void Exit(const TView *next);

}  // namespace FunctionPlot
