// Closing a dialog together with the windows that work for it.
#pragma once

class Cdialog;

// Deletes the dialog after the windows working for it (a field's chooser, its message boxes):
// those go too, but the command line that edits one of its fields is only brought down, since it
// is the calculator's own and outlives every dialog.
void CloseDialogWithHelpers(Cdialog* dialog);
