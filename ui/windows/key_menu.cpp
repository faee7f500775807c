// The key classifications that act on the desktop and the soft-key menu bar.
#include "ui/windows/window_hooks.h"
#include "ui/windows/calc_state_words.h"
#include "ui/windows/desktop.h"

// Handles auto-repeat requests through the desktop and turns negative key codes into soft-key
// presses. Escape and On are claimed only while a selection menu shows, whose end function then
// runs.
bool TKeyEvent::AutoRepeat(Cwindow* window, unsigned (*repeat)(Cwindow*, void*, long), void* data,
                           unsigned long long mask) const {
  return Desktop && Desktop->SetTarget(window, repeat, data, key, mask);
}

bool TKeyEvent::DoFKey() const {
  if (key == K_Esc || key == K_On) {
    if (!WindowHooks.calc.selectionMenuShown || !WindowHooks.calc.selectionMenuShown()) return false;
    if (WindowHooks.calc.endSelectionMenu) WindowHooks.calc.endSelectionMenu();
    return true;
  }
  if (key >= 0) return false;
  // Blocked soft keys are left unhandled without a warning, unlike a press that the hook refuses.
  if (CalcEvalState.stateWord & kCalcSoftKeysBlocked) return false;
  if (!WindowHooks.calc.menuPressed || !WindowHooks.calc.menuPressed(key)) CalcWarning();
  return true;
}
