/*
 * Builds the sketch's window on Desktop, which must exist by then.
 */
#include "plot/view/sketch_base.h"

#include "ui/windows/desktop.h"

ABCPlotUI::ABCSketch::ABCSketch(long x, long y, long width, long height) : Cwindow(Desktop, x, y, width, height) {}
