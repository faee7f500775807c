// The Function app's Plot view: the checked functions of X drawn in their colours, compiled to
// bytecode where they can be.
#pragma once

#include <cstdint>

#include "kit/core/app_types.h"
#include "kit/plot/view/plot_ui.h"

namespace FunctionPlot {

// The menus of the Plot, Plot-Detail and Plot-Table views.
extern const ABCPlotUI::TMenus PlotMenus, DetailMenus, TableMenus;
// The items of the Fcn menu for the number of plotted functions, in a split view or not.
const uint8_t *FcnItems(uint64_t formulaCount, bool split);

}  // namespace FunctionPlot
