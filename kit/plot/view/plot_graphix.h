// The graphics target of a graphing app: the drawing commands of programs, and the plot ranges of
// the CAS, see the window the app shows.
#pragma once

#include "kit/core/app_types.h"

// The type's NewGraphixCB for an app whose data block begins with its plot settings
// (TGrapherData): while the app is current and its Plot view is open, the main sketch's own
// mapping (scrolled and zoomed as shown); otherwise the stored plot window on the standard plot
// area. Null when the app's data cannot be loaded.
TBaseApp::ABCGraphix *GraphingNewGraphix(CApp *app);
