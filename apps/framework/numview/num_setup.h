// What the apps' Numeric Setup pages share: the table-type options, the fields' places, and the
// proposal to take the table's start and step from the Plot view.
#pragma once

#include "apps/framework/grapher_data.h"
#include "ui/windows/message_box.h"
#include "widgets/dialog/dialog.h"

namespace BaseNumSetup {

// The options of the table-type field: automatic, build your own.
extern const TChoose2Container num_type;
// Start, step and zoom factor; and the table type.
extern const TDialogEdit edits[3];
extern const TDialogChoose chooses[1];

using TValueFn = zqreal (*)();
// Shows the start and step that the functions give, with OK and Cancel; completion gets the
// answer.
void GetFromPlotClick(TValueFn start, TValueFn step, CMessageBox::TCompletion completion);
// On OK, with a dialog holding the keys, stores both values in the settings and shows them in the
// first two fields; otherwise nothing.
void GetFromPlotDone(bool ok, TNumView &settings, TValueFn start, TValueFn step);

}  // namespace BaseNumSetup
