// Closing a dialog together with the windows that work for it.
#include "widgets/dialog/dialog_close.h"

#include "widgets/cmdline/command_line.h"
#include "ui/windows/desktop.h"
#include "widgets/dialog/dialog.h"

void CloseDialogWithHelpers(Cdialog* dialog) {
  if (dialog == nullptr) return;
  while (Desktop != nullptr && Desktop->keyTarget != nullptr && Desktop->keyTarget != dialog &&
         Desktop->keyTarget->returnFocus == dialog) {
    Cwindow* helper = Desktop->keyTarget;
    if (helper == TheCommandLine()) {
      BringDownCommandLine(dialog);
      // The line handed the keys back; one that kept them stops the closing here.
      if (Desktop->keyTarget == helper) break;
    } else {
      delete helper;
    }
  }
  delete dialog;
}
