// The key classifications that act on the desktop and the soft-key menu bar.
#include "ui/windows/calc_hooks.h"
#include "ui/windows/calc_state_words.h"
#include "ui/windows/desktop.h"

bool TKeyEvent::AutoRepeat(Cwindow* window, unsigned (*repeat)(Cwindow*, void*, long), void* data,
                           unsigned long long mask) const {
  return Desktop && Desktop->SetTarget(window, repeat, data, key, mask);
}

bool TKeyEvent::DoFKey() const {
  if (key == K_Esc || key == K_On) {
    if (!CalcHooks.selectionMenuShown || !CalcHooks.selectionMenuShown()) return false;
    if (CalcHooks.endSelectionMenu) CalcHooks.endSelectionMenu();
    return true;
  }
  if (key >= 0) return false;
  if (CalcStateWords.state & kCalcSoftKeysBlocked) return false;
  if (!CalcHooks.menuPressed || !CalcHooks.menuPressed(key)) CalcWarning();
  return true;
}
