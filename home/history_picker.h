// The history picker: fetches an earlier Home entry or result into the window being edited.
#pragma once

class Cwindow;
struct TKeyEvent;

namespace HomeScreen {

// Opens a picker on the desktop over the Home history (cas: the CAS history). Null when none
// opened.
class CHomeList;
CHomeList *GetFromHome(bool cas);
// The picker's key hook: takes every key but the soft keys, which the menu bar presses.
bool PickerKey(Cwindow *window, TKeyEvent *event, bool active);
// OK: the selected item, in copy form, typed into the window that had the keys; the picker closes.
void PickerPick(CHomeList *picker);

}  // namespace HomeScreen
