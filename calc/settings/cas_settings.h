// CAS Settings: the two pages of the settings of the calculator's engine context, and the view
// that shows them.
#pragma once

#include "widgets/dialog/dialog.h"

struct TView;

namespace casmodes {

extern const TDialogDef CasModesPage1;
extern const TDialogDef CasModesPage2;

void StartCasSettings(const TView *view);
void ExitCasSettings(const TView *view);
// The open CAS Settings dialog, or null.
Cdialog *CasSettingsDialog();

// The CAS simplification setting (bits 9-10 of the settings word): 0 none, 1 minimum (the
// engine's "regroup"), 2 maximum ("simplify"); 0 without a calculator.
long SimplificationLevel();

// Checks a value of edit field `field` of page 2 (the field's own value when applying): integer
// fields take the value truncated, epsilons the value, each clamped to the field's range. When
// applying, the clamped value is stored in the engine and shown. True when the value was inside the
// range already.
bool SaveEditValues(Cdialog *dialog, const zqreal *value, long field, bool apply);

}  // namespace casmodes
