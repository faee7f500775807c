// The Function app's Plot view: the checked functions of X drawn in their colours, compiled to
// bytecode where they can be.
#pragma once

#include <cstdint>

#include "apps/framework/app_types.h"
#include "plot/view/plot_ui.h"

namespace FunctionPlot {

// Opens a new Plot view of the checked functions with the menus, in the layout of the start flags.
void StartLayout(const ABCPlotUI::TMenus &menus, uint32_t startFlags);
// The Start and Exit of the Plot row of the app's views; the Plot-Detail and Plot-Table rows
// start their layouts and share the Exit.
void Start(const TView *view);
void StartDetail(const TView *view);
void StartTable(const TView *view);
void Exit(const TView *next);
// The items of the Fcn menu for the number of plotted functions, in a split view or not.
const uint8_t *FcnItems(uint64_t formulaCount, bool split);

}  // namespace FunctionPlot
