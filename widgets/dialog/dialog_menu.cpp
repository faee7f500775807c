// The dialog's soft keys: Edit, Choose/Check, the two page keys with the page indicator, Cancel
// and OK; each label may be replaced by the page's handler (event 12).
#include <algorithm>
#include <climits>
#include <cwchar>
#include <string>

#include "runtime/resfile.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"
#include "widgets/dialog/dialog.h"
#include "widgets/dialog/dialog_internal.h"
#include "widgets/widget_images.h"
#include "ui/windows/window_hooks.h"

namespace {

// The dialog the menu serves: the key target, or the window that opened it.
Cdialog* MenuDialog() {
  // The fallback keeps the labels up while a window opened from the dialog has the keys. The click
  // functions use only the focused dialog, so in that state they return false.
  if (Cdialog* d = Cdialog::GetFocusedDialog()) return d;
  return Desktop && Desktop->keyTarget ? dynamic_cast<Cdialog*>(Desktop->keyTarget->returnFocus) : nullptr;
}

// The handler sees the label before it is shown and may replace it.
const wchar_t* AskedLabel(long key, TStringID id) {
  // An id of 0 means no standard label, but the handler is still asked and can supply one. The
  // returned pointer is used after the callback structure is gone, so a handler must supply text
  // that outlives the call.
  Cdialog* d = MenuDialog();
  if (!d) return nullptr;
  TDialogEventCallBack cb;
  cb.menuText = id ? CResourceFile::StringFromID(id, 0) : nullptr;
  if (d->def->handler) {
    const wchar_t* before = cb.menuText;
    d->def->handler(d, kDlgEvMenuText, &cb, key);
    // Setting the text to null does not remove a standard label; the previous text comes back.
    if (!cb.menuText && before) cb.menuText = before;
  }
  return cb.menuText;
}

// The tests run in the same order as in DialogEditClick, so the label names what the key will do.
// Change both together.
const wchar_t* EditText(const TMenuItem*) {
  Cdialog* d = MenuDialog();
  if (!d) return nullptr;
  TStringID id = 0;
  if (d->FocusTakesText())
    id = kStrEdit;
  else if (d->FocusIs(kFieldEdit))
    id = kStrCopy;
  return AskedLabel(kDlgKeyEdit, id);
}

const wchar_t* ChooseText(const TMenuItem*) {
  Cdialog* d = MenuDialog();
  if (!d) return nullptr;
  // With neither a choose field nor a check focused, only the handler can give this key a label.
  TStringID id = d->FocusIs(kFieldChoose) ? kStrChoose : d->FocusIs(kFieldCheck) ? kStrCheck : 0;
  return AskedLabel(kDlgKeyChoose, id);
}

const wchar_t* CancelText(const TMenuItem*) {
  Cdialog* d = MenuDialog();
  // Cancel and OK have standard labels in modal dialogs only; elsewhere they stay blank unless the
  // handler names them.
  return d ? AskedLabel(kDlgKeyCancel, (d->def->flags & kDialogModal) ? kStrCancel : 0) : nullptr;
}

const wchar_t* OkText(const TMenuItem*) {
  Cdialog* d = MenuDialog();
  return d ? AskedLabel(kDlgKeyOK, (d->def->flags & kDialogModal) ? kStrOK : 0) : nullptr;
}

bool EditClick(const TMenuItem*, long) {
  Cdialog* d = Cdialog::GetFocusedDialog();
  return d && d->DialogEditClick();
}

bool ChooseClick(const TMenuItem* item, long key) {
  Cdialog* d = Cdialog::GetFocusedDialog();
  return d && d->ChooseCheckClick(item, key);
}

bool PreviousClick(const TMenuItem*, long) {
  Cdialog* d = Cdialog::GetFocusedDialog();
  return d && d->PreviousPage(true);
}

bool NextClick(const TMenuItem*, long) {
  Cdialog* d = Cdialog::GetFocusedDialog();
  return d && d->NextPage();
}

bool CancelClick(const TMenuItem*, long) {
  Cdialog* d = Cdialog::GetFocusedDialog();
  return d && d->OkCancel(false);
}

bool OkClick(const TMenuItem*, long) {
  Cdialog* d = Cdialog::GetFocusedDialog();
  return d && d->OkCancel(true);
}

// The choose key looks like a chooser key when the focused field's own chooser says so.
bool ChooseDraw(const TMenuItem* item, long key, Cbitmap* b, long x, long y, long w, long h) {
  Cdialog* d = Cdialog::GetFocusedDialog();
  if (d && d->FocusIs(kFieldChoose)) {
    const TDialogChoose& c = d->def->chooses[d->live->focusIndex];
    const TDialogChooseHooks* hooks = c.Hooks();
    // This is the hook ChooseCheckClick uses to open a chooser. Here it runs during drawing, so
    // for kDialogChooserKeyQuestion it must only answer and open nothing.
    if (hooks && hooks->opens && hooks->opens(d, c.options, item, kDialogChooserKeyQuestion))
      return ChooserMenuItem(item, key, b, x, y, w, h);
  }
  return PlainMenuItem(item, key, b, x, y, w, h);
}

const TBitmap& UpArrow() { return ThemeIsDark() ? ArrowUpDark : ArrowUpLight; }
const TBitmap& DownArrow() { return ThemeIsDark() ? ArrowDownDark : ArrowDownLight; }

void Blit(Cbitmap* b, const TBitmap& image, long x, long y) {
  long l = x, r = x + image.width, t = y, bottom = y + image.height;
  // BlitIn2 takes both horizontal edges first and then both vertical ones.
  b->BlitIn2(l, r, t, bottom, &image);
}

bool PreviousDraw(const TMenuItem*, long, Cbitmap* b, long x, long y, long w, long) {
  Cdialog* d = MenuDialog();
  // With a single page nothing is drawn and false is returned.
  if (!d || d->PageCount() <= 1) return false;
  Cmenu::DrawGradient(b, x, x + w, y);
  Cmenu::DrawPageUp(b, x, x + w);
  // The key's background is painted even when its arrow is left out, on the first page or under
  // kDialogNoBack.
  if (d->live->previous && !(d->def->flags & kDialogNoBack)) Blit(b, UpArrow(), x + 4, y + 5);
  return true;
}

bool NextDraw(const TMenuItem*, long, Cbitmap* b, long x, long y, long w, long) {
  Cdialog* d = MenuDialog();
  if (!d || d->PageCount() <= 1) return false;
  Cmenu::DrawGradient(b, x - 1, x + w, y);
  if (d->live->next) Blit(b, DownArrow(), x + w - DownArrow().width - 4, y + 5);
  wchar_t indicator[64];
  std::wstring word = CResourceFile::StringFromID(kStrPage, 0) ? CResourceFile::StringFromID(kStrPage, 0) : L"";
  // The word is cut to 40 characters, which leaves 24 places of the buffer for the space, both
  // numbers, the slash and the closing zero.
  size_t n = std::min(word.size(), size_t(40));
  std::wmemcpy(indicator, word.c_str(), n);
  wchar_t* p = indicator + n;
  *p++ = L' ';
  // Pages count from 0 internally, so page 0 of 3 shows a raised 1, the slash and a lowered 3.
  // Both helpers move p past what they write.
  Cmenu::Superscript(d->live->page + 1, p);
  *p++ = L'\u2044';
  Cmenu::Subscript(d->PageCount(), p);
  *p = 0;
  long arrow = UpArrow().width;
  // The text starts left of this key and reaches over the previous one: with an arrow 8 wide it
  // begins 43 pixels before x and is 85 wide. The previous key must not be painted after it.
  b->TextOut(indicator, x + arrow - 51, 3, CTextOutFlags{101 - 2 * arrow, LONG_MAX, 0x1803, GetColorFG(), GetColorBG()},
             nullptr, nullptr);
  Cmenu::DrawPageDown(b, x, x + w);
  return true;
}

const TMenuItem kEditKeyItem = {EditText, 0, EditClick, nullptr};
const TMenuItem kChooseKeyItem = {ChooseText, 0, ChooseClick, ChooseDraw};
// The page keys have no text function, since their draw functions paint everything they show.
const TMenuItem kPreviousItem = {nullptr, 0, PreviousClick, PreviousDraw};
const TMenuItem kNextItem = {nullptr, 0, NextClick, NextDraw};
const TMenuItem kCancelItem = {CancelText, 0, CancelClick, nullptr};
const TMenuItem kOkItem = {OkText, 0, OkClick, nullptr};

}  // namespace

const TMenuStructure Cdialog::dialogmenu = {
    {&kEditKeyItem, &kChooseKeyItem, &kPreviousItem, &kNextItem, &kCancelItem, &kOkItem}, 0, nullptr};

void Cdialog::ResetMenu() {
  // The standard keys go in before the handler is told, so changes it makes to the menu in reply
  // are not overwritten.
  RestoreDialogMenu();
  Send(kDlgEvMenuInstalled, 0);
}

void Cdialog::RestoreDialogMenu() {
  if (!WindowHooks.menuBar) return;
  // Any menu shown before is replaced, and the repaint flag makes the bar show the new one.
  WindowHooks.menuBar->current = dialogmenu;
  WindowHooks.menuBar->flags |= kRepaint;
}
