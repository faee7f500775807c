// What every Finance worksheet dialog shares: the open view window (the chooser or a worksheet),
// the error box of a failed computation, the soft keys a worksheet puts over the dialog's own, the
// edit field a compute key acts on, and the tables of the worksheets by number.
#pragma once

#include <cstdint>

#include "apps/finance/finance_app.h"
#include "kit/core/app_types.h"
#include "widgets/dialog/dialog.h"

namespace Finance {

// String ids of the messages the worksheets show: 0x3400 plus an error code.
inline constexpr TStringID ErrorTextBase = 0x3400;
inline constexpr TStringID TitleNumeric = 0x32;
// The labels of the compute and solve keys.
inline constexpr TStringID CalcLabel = 0x1419, SolveLabel = 0x1A00;

// The window the Symbolic or Numeric view opened, while it is on the desktop; null otherwise (and
// ViewWindow null when it is no dialog).
Cwindow *ViewWindowAny();
Cdialog *ViewWindow();
// Records window (just put on the desktop) as the view window, in place of the one before, and
// gives it the keys.
void ShowViewWindow(Cwindow *window);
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

// A worksheet whose edit k shows the record field fields[k]. The shared events: event 3 stores an
// edit's value (then stored, when given, runs), a check's state goes to checked; event 5 resets
// every field and event 6 the one named (512 + k) to the defaults record (checks are not reset);
// events 0, 5 and 6 refill the edits, then refill sets the checks and the soft keys.
using TNumbField = zqreal TFinanceData::TNumb::*;
struct TSheet {
  const TNumbField *fields;
  long count;
  void (*refill)(Cdialog *dialog, TFinanceData::TNumb &n);
  void (*stored)(Cdialog *dialog, TFinanceData::TNumb &n, long index) = nullptr;
  void (*checked)(TFinanceData::TNumb &n, long index, bool on) = nullptr;
};
bool HandleSheetEvent(const TSheet &sheet, Cdialog *dialog, long event, TDialogEventCallBack *cb, long field);
// Date fields: event 8 takes only a date of the calendar (30/360 when is360), else it refuses with
// the message of code 24; event 19 answers is360.
bool HandleDateEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, bool is360);
// The today key (slot 2): active on the date fields of the dates, bond and depreciation worksheets.
const wchar_t *TodayText(const TMenuItem *item);
bool TodayClick(const TMenuItem *item, long key);
extern const TMenuItem TodayKey;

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

namespace IConv {
extern const TDialogDef dialog;
}
namespace DDays {
extern const TDialogDef dialog;
}
namespace BrkEv {
extern const TDialogDef dialog;
}
namespace PChange {
extern const TDialogDef markupDialog, changeDialog;
}
namespace Bond {
extern const TDialogDef dialog;
}
namespace Depr {
extern const TDialogDef dialog;
}
namespace BS {
extern const TDialogDef dialog;
}

namespace TVM {
extern const TDialogDef dialog;
bool HandleDialogEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field);
const wchar_t *SolveText(const TMenuItem *item);
bool SolveClick(const TMenuItem *item, long key);
bool AmortClick(const TMenuItem *item, long key);
}  // namespace TVM

}  // namespace Finance
