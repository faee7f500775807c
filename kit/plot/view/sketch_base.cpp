#include "kit/plot/view/sketch_base.h"

#include "kit/plot/view/plot_menus.h"
#include "ui/windows/desktop.h"

// The Menu key's context menu of every sketch holds its view's entries.
ABCPlotUI::ABCSketch::ABCSketch(long x, long y, long width, long height) : Cwindow(Desktop, x, y, width, height) {
  contextChooser = &contextual_chooser;
  contextEvent = HandleContextualChooseEventCB;
}
