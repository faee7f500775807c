// The Geometry app's Plot Setup view: the window and display-switch page and the background
// picture page.
#pragma once

#include "widgets/dialog/dialog.h"

struct TView;

namespace GeoPlotSetup {

// Opens the first page on the desktop; the dialog, null without the app's data.
Cdialog *Start(const TView *view);
// The view table's start.
void StartView(const TView *view);
void Exit(const TView *next);
bool HandleDialogEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field);

namespace PlotSetup {
bool ImgEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field);
}  // namespace PlotSetup

}  // namespace GeoPlotSetup
