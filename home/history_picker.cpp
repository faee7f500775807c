/*
 * Shows a calculator history as a list over the desktop and types the chosen item into the window
 * that had the keys before. GetFromHome picks the list class by entry mode, and the constructor
 * takes the keys and installs the key hook, draw hook and menu, which ClosePicker gives back. Menu
 * callbacks receive no window, so they find the picker through the desktop's key target. Picking,
 * switching, cancelling and view changes all delete the picker, so code after them must not touch
 * it.
 */
#include "home/history_picker.h"

#include <cstdlib>

#include "cas/home_state.h"
#include "home/home_rpn.h"
#include "home/home_view.h"
#include "ui/gfx/theme.h"
#include "runtime/resfile.h"
#include "ui/events/key_codes.h"
#include "ui/events/message_queue.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/title.h"

namespace HomeScreen {

namespace {

constexpr long PickerX = 10, PickerY = 10, PickerWidth = 300, PickerHeight = 199;
constexpr TStringID HomeTitle = 0x642, CasTitle = 0x643, ShowHome = 0x60E, ShowCas = 0x60F, OkLabel = 3;
// Theme colour index of text, for the frame.
constexpr long TextColour = 0;

// The cast alone is not enough: the ordinary Home view is a CHomeList too, and only the picker
// flag keeps the menu callbacks from deleting it.
CHomeList *PickerWithKeys() {
  auto *list = Desktop != nullptr ? dynamic_cast<CHomeList *>(Desktop->keyTarget) : nullptr;
  return list != nullptr && list->picker ? list : nullptr;
}

bool SwitchClick(const TMenuItem *, long) {
  CHomeList *picker = PickerWithKeys();
  if (picker == nullptr) return false;
  // Read before the delete, since the flag lives in the picker.
  const bool cas = !picker->pickerCAS;
  delete picker;
  GetFromHome(cas);
  return true;
}

bool OkClick(const TMenuItem *, long) {
  CHomeList *picker = PickerWithKeys();
  if (picker == nullptr) return false;
  PickerPick(picker);
  return true;
}

const wchar_t *SwitchLabel(const TMenuItem *) {
  CHomeList *picker = PickerWithKeys();
  return CResourceFile::StringFromID(picker != nullptr && picker->pickerCAS ? ShowCas : ShowHome, 0);
}

const TMenuItem SwitchItem = {SwitchLabel, 0, SwitchClick, nullptr};
const TMenuItem OkItem = {nullptr, OkLabel, OkClick, nullptr};
const TMenuStructure PickerMenu = {{&SwitchItem, nullptr, nullptr, nullptr, nullptr, &OkItem}, 0, nullptr};

// The frame and the title, over what the list drew.
bool DrawFrame(Cwindow *window, bool before) {
  if (before) return false;
  auto *picker = static_cast<CHomeList *>(window);
  const unsigned frame = ThemeColour(TextColour);
  CTitle::Draw(picker, 1, 0, picker->width - 2, picker->pickerCAS ? CasTitle : HomeTitle, false, true);
  const long w = picker->width, h = picker->height;
  // The frame follows the title because its top row overwrites row 0 of the title bar.
  picker->SetPixels(0, 0, w, 1, frame);
  picker->SetPixels(0, h - 1, w, 1, frame);
  picker->SetPixels(0, 0, 1, h, frame);
  picker->SetPixels(w - 1, 0, 1, h, frame);
  return false;
}

}  // namespace

CHomeList::CHomeList(Cwindow *parent, bool cas)
    : Cwindow(parent, PickerX, PickerY, PickerWidth, PickerHeight), items{} {
  picker = true;
  pickerCAS = cas;
  if (MessageQueue != nullptr) MessageQueue->PushCapture(this);
  SetHelpID(4);
  // Must be saved before SetTarget below makes this window the key target, or the picked text
  // would have no window to go to.
  returnFocus = Desktop != nullptr ? Desktop->keyTarget : nullptr;
  keyHook = PickerKey;
  drawHook = DrawFrame;
  // Over the view that asked for it: a window comes into its parent at the back.
  if (parent != nullptr) parent->SetChildPos(this, 0);
  if (Desktop != nullptr) Desktop->SetTarget(this, nullptr, nullptr, 0, 0);
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->SetMenu(PickerMenu, true);
  flags |= kRepaint;
}

void CHomeList::ClosePicker() {
  if (MessageQueue != nullptr) MessageQueue->RemoveCapture(this);
  // Focus goes back only if the picker still holds it, so a window that took the keys meanwhile
  // keeps them.
  if (Desktop != nullptr && Desktop->keyTarget == this) Desktop->SetTarget(returnFocus, nullptr, nullptr, 0, 0);
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->ClearMenu(true, false);
  if (Desktop != nullptr) Desktop->flags |= kRepaint;
}

// The result is not the caller's to keep: the key hook and the menu callbacks delete the picker
// themselves.
CHomeList *GetFromHome(bool cas) {
  if (Desktop == nullptr) return nullptr;
  if (cas) CasStateLoad();
  // Item 0 is selected once the view's item operations are there, after construction.
  CHomeList *picker = nullptr;
  if (cas)
    picker = new CHomeCAS(Desktop, true);
  else if (CalcState != nullptr && CalcState->GetEntryMode() == CalcEntryRPN)
    picker = new CHomeRPN(Desktop, false);
  else
    picker = new CHomeAlg(Desktop, false);
  picker->SetCursor(0, 0);
  return picker;
}

// Text and target are both fetched through the picker, so they are taken before it is deleted.
// With nothing selected the picker just closes. The text is freed here, after the event has run.
void PickerPick(CHomeList *picker) {
  wchar_t *text = picker->selected >= 0 ? picker->DoGetItem(picker->selected, 1) : nullptr;
  Cwindow *target = picker->returnFocus;
  delete picker;
  if (text != nullptr && target != nullptr) {
    TTextEvent e{msgText, text, 0, 0, 0, 0, 0};
    target->TextEvent(&e);
  }
  std::free(text);
}

bool PickerKey(Cwindow *window, TKeyEvent *event, bool active) {
  auto *picker = dynamic_cast<CHomeList *>(window);
  if (picker == nullptr) return false;
  if (!active) return true;
  const long key = event->key;
  if (key < 0) return false;  // soft keys: the menu bar
  const long size = picker->ShownCount();
  const long selected = picker->selected;
  // drawnSelected is -1 when the last drawing had no valid selection; panning then acts on item 0.
  const long shown = picker->drawnSelected >= 0 ? picker->drawnSelected : 0;
  switch (key) {
    case K_Up:
      if (selected + 1 < size) picker->SetCursor(selected + 1, 1);
      return true;
    case K_Down:
      picker->SetCursor(selected < 0 ? 0 : selected - 1, selected < 0 ? 0 : -1);
      return true;
    case KS_Up:
      if (size > 0) picker->SetCursor(size - 1, 1);
      return true;
    case KS_Down:
      picker->SetCursor(0, -1);
      return true;
    case K_Left:
    case K_Right:
      // When no auto-repeat starts, a single pan step is made directly.
      if (!event->AutoRepeat(picker, CHomeList::RepeatPan, nullptr, KeyDownBit(event->key)))
        CHomeList::RepeatPan(picker, nullptr, event->key);
      return true;
    case KS_Left:
      picker->Pan(shown, 0);
      return true;
    case KS_Right:
      // An item 420 wide in the 300 wide picker pans to 120.
      if (size > 0) picker->Pan(shown, picker->items[shown].width - picker->width);
      return true;
    case KA_Up:
      // Goes to the top visible item first, and from there a page older: with top 7 and bottom 3
      // the target is 11, or 9 if only 10 items exist.
      if (size > 0)
        picker->SetCursor(selected == picker->topItem ? std::min(size - 1, 2 * picker->topItem - picker->bottomItem)
                                                      : picker->topItem,
                          1);
      return true;
    case KA_Down:
      // The mirror of paging up: from bottom 7 with top 11 it goes to 3, and never below 0.
      if (size > 0)
        picker->SetCursor(
            selected == picker->bottomItem ? std::max(0L, 2 * selected - picker->topItem) : picker->bottomItem, -1);
      return true;
    case K_Esc:
    case K_On:
      delete picker;
      return true;
    case K_Enter:
      PickerPick(picker);
      return true;
    default:
      break;
  }
  // The picker closes before the key is passed on, using the copy in key. Other unhandled keys are
  // swallowed.
  if (event->IsViewChange()) {
    delete picker;
    if (WindowHooks.calc.keyPressed != nullptr) WindowHooks.calc.keyPressed(key);
  }
  return true;
}

}  // namespace HomeScreen
