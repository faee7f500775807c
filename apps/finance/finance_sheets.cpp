// The Finance views' window and the pieces every worksheet dialog shares.
#include "apps/finance/finance_sheets.h"

#include "apps/finance/finance_cashflow.h"
#include "kit/core/app_view.h"

#include "runtime/clock.h"
#include "runtime/resfile.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"
#include "widgets/date/date_picker.h"

namespace Finance {

// Keeps one window, a dialog or a table, as the app's open view and handles the events that
// worksheets have in common. OpenViewWindow closes the old view, builds a dialog from its
// definition and passes it to ShowViewWindow, which records it and makes it the desktop's target.
// HandleSheetEvent moves values between edits and the finance record through a table of member
// pointers, so edit numbers and that table must run in the same order. Num::Start picks the window
// to open from the worksheet number in the record.
Cwindow *ViewWindowAny() {
  const CWindowView *view = OpenViewOf<CWindowView>();
  return view != nullptr ? view->Window() : nullptr;
}
Cdialog *ViewWindow() { return dynamic_cast<Cdialog *>(ViewWindowAny()); }

// Null closes the current view window. A window that is already the view's is only made the target
// again, because reopening the view would take that window down with the old view.
void ShowViewWindow(Cwindow *window) {
  if (window == nullptr) {
    CloseViewWindow();
    return;
  }
  // The app's open view owns the window from now on; the window before goes with the view before.
  if (ViewWindowAny() != window) OpenView<CWindowView>(window);
  if (Desktop != nullptr) Desktop->SetTarget(window, nullptr, nullptr, 0, 0);
}

Cdialog *OpenViewWindow(const TDialogDef &def) {
  // The old view goes first, so it is closed even when there is no desktop or the new dialog comes
  // back null.
  CloseViewWindow();
  if (Desktop == nullptr) return nullptr;
  Cdialog *dialog = def.NewOnDesktop(nullptr);
  ShowViewWindow(dialog);
  return dialog;
}

// Acts only when the open view is a CWindowView; a view of another kind stays open.
void CloseViewWindow() {
  if (OpenViewOf<CWindowView>() != nullptr) CloseView();
}

void ExitView(const TView *) { CloseViewWindow(); }

void ShowFinanceMessage(TStringID id) {
  if (Desktop == nullptr) return;
  // The top byte of the id is a signed number passed as the second argument, the low 24 bits the
  // string itself: 0x3418 gives string 0x3418 with 0, and 0xFF003418 the same string with -1.
  const wchar_t *text = CResourceFile::StringFromID(id & 0xFFFFFF, long(int8_t(id >> 24)));
  new CMessageBox(Desktop, text != nullptr ? text : L"", nullptr, &ErrorBitmap, nullptr, false, false, 0, 0, nullptr);
}

bool Succeeded(Errors code) {
  if (code <= ERInexact) return true;
  ShowFinanceMessage(ErrorTextBase + code);
  return false;
}

// Compares the definition's address, not its contents, so callers must pass the very object the
// dialog was opened from.
Cdialog *FocusedSheet(const TDialogDef &def) {
  Cdialog *d = Cdialog::GetFocusedDialog();
  return d != nullptr && d->live != nullptr && d->def == &def ? d : nullptr;
}

long FocusedEdit(const TDialogDef &def) {
  Cdialog *d = FocusedSheet(def);
  return d != nullptr && d->FocusIs(kFieldEdit) ? d->live->focusIndex : -1;
}

// Stores the pointer, not a copy, so the item must last as long as it can be on the bar. Null
// blanks the slot, and a slot outside 0 to 5 is ignored.
void PlaceKey(long slot, const TMenuItem *item) {
  if (WindowHooks.menuBar == nullptr || slot < 0 || slot > 5) return;
  WindowHooks.menuBar->current.items[slot] = item;
  WindowHooks.menuBar->flags |= Cwindow::kRepaint;
}

// The index is a bit number in highlight and must be below 32. With bit 1 set and index 3, the
// mask 0b00010 becomes 0b01010, or 0b01000 when only is true.
void ShowComputed(Cdialog *dialog, long index, const zqreal &value, bool only) {
  if (dialog == nullptr) return;
  dialog->InternalChangeEditFieldValue(index, &value);
  const uint32_t bit = 1u << index;
  dialog->highlight = only ? bit : dialog->highlight | bit;
}

void SetCheck(Cdialog *dialog, long index, bool on) {
  if (dialog == nullptr || dialog->live == nullptr || index < 0 || index >= kDialogMaxFields) return;
  const uint32_t bit = 1u << index;
  dialog->live->checks = on ? dialog->live->checks | bit : dialog->live->checks & ~bit;
}

bool HandleSheetEvent(const TSheet &sheet, Cdialog *dialog, long event, TDialogEventCallBack *cb, long field) {
  if (dialog == nullptr || dialog->live == nullptr) return false;
  TFinanceData *d = FinanceChanging();
  if (d == nullptr) return false;
  TFinanceData::TNumb &n = d->numb;
  const TFinanceData::TNumb &defaults = TFinanceData::defaults.numb;
  // A field packs its kind above the low byte: 514 is kind 2, index 2. The value -1 matches no
  // kind and is tested on its own in the reset below.
  const long kind = field >> 8, index = field & 0xFF;
  switch (event) {
    case kDlgEvValueChanged:
      if (cb == nullptr) return false;
      if (kind == kFieldCheck && sheet.checked != nullptr) {
        sheet.checked(n, index, cb->check);
        return true;
      }
      if (kind != kFieldEdit || index >= sheet.count) return false;
      // Stored before the hook runs, so the hook already finds the new value in the record.
      n.*sheet.fields[index] = cb->real;
      if (sheet.stored != nullptr) sheet.stored(dialog, n, index);
      return true;
    case kDlgEvUserReset:
    case kDlgEvFieldReset:
      for (long k = 0; k < sheet.count; ++k)
        if (event == kDlgEvUserReset || field == -1 || (kind == kFieldEdit && index == k))
          n.*sheet.fields[k] = defaults.*sheet.fields[k];
      [[fallthrough]];
    case kDlgEvReset:
      // Rewrites all the sheet's edits from the record, so the reset cases fall through to here to
      // show their defaults. Unlike stored and checked, refill is called without a test and must
      // be set.
      for (long k = 0; k < sheet.count; ++k) dialog->InternalChangeEditFieldValue(k, &(n.*sheet.fields[k]));
      sheet.refill(dialog, n);
      dialog->flags |= Cwindow::kRepaint;
      return true;
    default:
      return false;
  }
}

// For kDlgEvDate360 the result is the answer itself. For an accepted edit it is true even when the
// date is refused, since the refusal travels in dialog->error.
bool HandleDateEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, bool is360) {
  if (event == kDlgEvDate360) return is360;
  if (event != kDlgEvAcceptEdit || cb == nullptr) return false;
  // The refusal's message id in the dialog refuses the entry and shows it.
  if (!CDatePicker::VerifyDate(cb->real, is360)) dialog->error = ErrorTextBase + ERInvalidInput;
  return true;
}

namespace {

// Whether the focused dialog's current field is a date of the current worksheet.
Cdialog *TodayField() {
  Cdialog *d = Cdialog::GetFocusedDialog();
  // The dialog must also be the view window, so a dialog opened over the worksheet gets no today
  // key.
  if (d == nullptr || d->live == nullptr || !d->FocusIs(kFieldEdit) || d != ViewWindow()) return nullptr;
  const long k = d->live->focusIndex;
  if (d->def == &DDays::dialog || d->def == &Bond::dialog) return k == 0 || k == 1 ? d : nullptr;
  return d->def == &Depr::dialog && k == 5 ? d : nullptr;
}

}  // namespace

const wchar_t *TodayText(const TMenuItem *) {
  return TodayField() != nullptr ? CResourceFile::StringFromID(0x18A6, 0) : L"";
}

bool TodayClick(const TMenuItem *, long) {
  Cdialog *d = TodayField();
  if (d == nullptr) {
    CalcWarning();
    return true;
  }
  long year, month, day, hour, minute, second, ms;
  KeldaGetDateTime(&year, &month, &day, &hour, &minute, &second, &ms);
  const zqreal today = CDatePicker::MakeYMD(unsigned(year), unsigned(month), unsigned(day));
  d->ChangeEditFieldValue(d->live->focusIndex, &today);
  return true;
}

const TMenuItem TodayKey = {TodayText, 0, TodayClick, nullptr};

namespace Num {

void Start(const TView *) {
  const TFinanceData *d = TFinanceData::Current();
  if (d == nullptr) return;
  // Cash flow has its own opening function; the other worksheets come from a dialog definition,
  // and a null one opens nothing.
  if (d->numb.Worksheet() == WorksheetCashFlow)
    OpenCashFlow();
  else if (const TDialogDef *def = WorksheetDialog(*d))
    OpenViewWindow(*def);
}

}  // namespace Num

}  // namespace Finance
