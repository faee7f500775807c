// The Finance views' window and the pieces every worksheet dialog shares.
#include "apps/finance/finance_sheets.h"

#include "runtime/resfile.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"

namespace Finance {

namespace {

Cdialog *viewWindow = nullptr;

bool OnDesktop(const Cwindow *window) {
  if (Desktop == nullptr || window == nullptr) return false;
  for (Cbitmap *w = Desktop->firstChild; w != nullptr; w = w->nextSibling)
    if (w == window) return true;
  return false;
}

}  // namespace

Cdialog *ViewWindow() { return OnDesktop(viewWindow) ? viewWindow : nullptr; }

Cdialog *OpenViewWindow(const TDialogDef &def) {
  CloseViewWindow();
  if (Desktop == nullptr) return nullptr;
  viewWindow = def.NewOnDesktop(nullptr);
  if (viewWindow != nullptr) Desktop->SetTarget(viewWindow, nullptr, nullptr, 0, 0);
  return viewWindow;
}

void CloseViewWindow() {
  Cdialog *window = ViewWindow();
  viewWindow = nullptr;
  delete window;
}

void ExitView(const TView *) { CloseViewWindow(); }

void ShowFinanceMessage(TStringID id) {
  if (Desktop == nullptr) return;
  const wchar_t *text = CResourceFile::StringFromID(id & 0xFFFFFF, long(int8_t(id >> 24)));
  new CMessageBox(Desktop, text != nullptr ? text : L"", nullptr, &ErrorBitmap, nullptr, false, false, 0, 0, nullptr);
}

bool Succeeded(Errors code) {
  if (code <= ERInexact) return true;
  ShowFinanceMessage(ErrorTextBase + code);
  return false;
}

Cdialog *FocusedSheet(const TDialogDef &def) {
  Cdialog *d = Cdialog::GetFocusedDialog();
  return d != nullptr && d->live != nullptr && d->def == &def ? d : nullptr;
}

long FocusedEdit(const TDialogDef &def) {
  Cdialog *d = FocusedSheet(def);
  return d != nullptr && d->FocusIs(kFieldEdit) ? d->live->focusIndex : -1;
}

void PlaceKey(long slot, const TMenuItem *item) {
  if (MenuBar == nullptr || slot < 0 || slot > 5) return;
  MenuBar->current.items[slot] = item;
  MenuBar->flags |= Cwindow::kRepaint;
}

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

namespace Num {

void Start(const TView *) {
  const TFinanceData *d = TFinanceData::Current();
  if (d == nullptr) return;
  if (const TDialogDef *def = WorksheetDialog(*d)) OpenViewWindow(*def);
}

}  // namespace Num

}  // namespace Finance
