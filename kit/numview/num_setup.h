// What the apps' Numeric Setup pages share: the table-type options, the fields' places, and the
// proposal to take the table's start and step from the Plot view.
#pragma once

#include "kit/core/grapher_data.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"
#include "widgets/dialog/dialog.h"
#include "widgets/dialog/dialog_porter.h"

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

// The checks of the step (above 0) and the zoom factor (above 1), and the porters of the start,
// step and zoom fields over an app's block.
bool StepAccepted(const zqreal *v);
bool ZoomAccepted(const zqreal *v);
struct TPorters {
  TRealPorter fields[3];
};
// The rule of each of the three fields and the text of its refusal (a null check passes all).
struct TChecks {
  struct {
    bool (*check)(const zqreal *value);
    TStringID error;
  } fields[3];
};

// The handler of an app's Numeric Setup page over its numeric settings (null while the app has
// none): on opening the table-type choice shows the stored type and getFromPlot goes on soft key 3;
// a change of the choice stores the type, a reset of the page or of the choice type 0; the real
// fields go through the porters. A stored type marks the current app changed.
bool HandleDialogEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field, TNumView *settings,
                       const TMenuItem &getFromPlot, const TPorters &porters);
// The same over a table's type and any number of real fields; without getFromPlot no soft key is
// added.
bool HandleTableDialogEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field, TTable *table,
                            const TMenuItem *getFromPlot, long porterCount, const TRealPorter *porters);

}  // namespace BaseNumSetup
