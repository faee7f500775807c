// The app mode page: the angle, number format, digits and complex mode an app uses instead of
// Home's. Every app's view table opens it with this pair of view functions.
#pragma once

#include "widgets/dialog/dialog.h"

struct TView;

extern const TDialogDef AppModeDialog;

// The view start: loads the app's data, marks it changed and opens the page with the key focus.
void startStandardSymbSetup(const TView *view);
// The view exit: closes the page.
void exitStandardSymbSetup(const TView *next);
// The open page, or null.
Cdialog *AppModePage();
