// What every Finance worksheet dialog shares: the open view window (the chooser or a worksheet),
// the error box of a failed computation, the soft keys a worksheet puts over the dialog's own, the
// edit field a compute key acts on, and the tables of the worksheets by number.
#pragma once

#include <cstdint>

#include "apps/finance/finance_app.h"
#include "apps/framework/app_types.h"
#include "widgets/dialog/dialog.h"

namespace Finance {

// String ids of the messages the worksheets show: 0x3400 plus an error code.
inline constexpr TStringID ErrorTextBase = 0x3400;
inline constexpr TStringID TitleNumeric = 0x32;
// The labels of the compute and solve keys.
inline constexpr TStringID CalcLabel = 0x1419, SolveLabel = 0x1A00;

// The window the Symbolic or Numeric view opened, while it is on the desktop; null otherwise.
Cdialog *ViewWindow();
// Opens a dialog of def on the desktop, gives it the keys and records it as the view window.
Cdialog *OpenViewWindow(const TDialogDef &def);
// Deletes the view window when it is still on the desktop.
void CloseViewWindow();

// A message box with the text of string id and the error icon, one OK key.
void ShowFinanceMessage(TStringID id);
// The message of a failed routine (a code above 1); codes 0 and 1 are success and show nothing.
// True when the code was a success.
bool Succeeded(Errors code);

// The dialog of def while it has the keys, else null.
Cdialog *FocusedSheet(const TDialogDef &def);
// The index of the focused edit field of the dialog of def while it has the keys; -1 otherwise.
long FocusedEdit(const TDialogDef &def);
// Puts item on soft key slot (0 to 5) of the menu bar.
void PlaceKey(long slot, const TMenuItem *item);
// Writes value into edit field index and marks it as just computed.
void ShowComputed(Cdialog *dialog, long index, const zqreal &value, bool only = false);

// The worksheet dialogs by number; the Numeric view opens the one the flags word names.
const TDialogDef *WorksheetDialog(const TFinanceData &d);

// A check field's state set without an event.
void SetCheck(Cdialog *dialog, long index, bool on);

// The views.
namespace Symb {
extern const TDialogDef dialog;
bool HandleDialogEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field);
void Start(const TView *view);
}  // namespace Symb
namespace Num {
void Start(const TView *view);
}  // namespace Num
void ExitView(const TView *next);

namespace TVM {
extern const TDialogDef dialog;
bool HandleDialogEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field);
const wchar_t *SolveText(const TMenuItem *item);
bool SolveClick(const TMenuItem *item, long key);
bool AmortClick(const TMenuItem *item, long key);
}  // namespace TVM

}  // namespace Finance
