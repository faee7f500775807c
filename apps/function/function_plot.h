// The Function app's Plot view: the checked functions of X drawn in their colours, compiled to
// bytecode where they can be.
#pragma once

#include <cstdint>

#include "apps/framework/app_types.h"

namespace FunctionPlot {

// The Start and Exit of the Plot row of the app's views.
void Start(const TView *view);
void Exit(const TView *next);
// The items of the Fcn menu for the number of plotted functions, in a split view or not.
const uint8_t *FcnItems(uint64_t formulaCount, bool split);

}  // namespace FunctionPlot
