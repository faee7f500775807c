// The key target and the key auto-repeat.
#include "runtime/calc_services.h"
#include "ui/events/timers.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/calc_state_words.h"
#include "ui/windows/desktop.h"

// An id of 0 means no timer, so calling this twice for the same member is harmless.
void CDesktop::StopTimer(long& id) {
  if (id != 0 && Timerss) Timerss->DeleteTimer(id);
  id = 0;
}

// Setting the current target again replaces only the repeat; the cursor and clock timers keep
// running. They are stopped only when the target changes.
bool CDesktop::SetTarget(Cwindow* w, TRepeatCB repeat, void* data, long key, unsigned long long mask) {
  if (repeat && w) w->flags &= ~kHidden;
  bool change = w != keyTarget;
  if (change) {
    if (keyTarget && !keyTarget->SetFocused(false)) return false;
    if (focusWatcher && !focusWatcher(w, true)) return false;
  }
  StopTimer(repeatTimer);
  if (change) {
    // This must run while keyTarget is still the old window, since the saved pixels are copied
    // back into it.
    HideCursorQuietly();
    StopTimer(cursorTimer);
    StopTimer(clockTimer);
    if (w && !w->SetFocused(true)) return false;
    keyTarget = w;
  }
  repeatCallback = repeat;
  repeatData = data;
  repeatKey = key;
  repeatMask = mask;
  if (repeat) {
    SetDeskFlags(kDeskRepeatFirstCall);
    // The first call is made at once, not by the timer. A result of 1 becomes 500 ms here but 200
    // ms in DoKeyRepeat; 0 starts no timer.
    unsigned delay = repeat(w, data, key);
    ClearDeskFlags(kDeskRepeatFirstCall);
    if (delay == 1) delay = kFirstRepeatDelay;
    if (delay != 0 && Timerss) repeatTimer = Timerss->GetTimer(delay, DoKeyRepeat, this);
  }
  return true;
}

unsigned CDesktop::DoKeyRepeat(long id, Cwindow* window) {
  auto* desktop = dynamic_cast<CDesktop*>(window);
  if (!desktop) return 0;
  // One common bit is enough to count as held. A repeatMask of 0 never matches, so such a repeat
  // ends at its first timer call.
  bool held = (CalcEvalState.keyDownMask.load() & desktop->repeatMask) != 0;
  if (!held || !desktop->repeatCallback) {
    desktop->SetDeskFlags(kDeskNothingToRedraw);
    desktop->repeatTimer = 0;
    return 0;
  }
  unsigned next = desktop->repeatCallback(desktop->keyTarget, desktop->repeatData, desktop->repeatKey);
  if (next == 1) return kRepeatPeriod;
  // The callback may have started another repeat in the meantime; that one stays.
  if (next == 0 && desktop->repeatTimer == id) desktop->repeatTimer = 0;
  return next;
}

// Call this while the dying window can still be drawn into, because hiding the cursor writes to
// its pixels.
void CDesktop::DropTarget(Cwindow* dying) {
  if (keyTarget != dying || SetTarget(nullptr, nullptr, nullptr, 0, 0)) return;
  // A watcher refused: the window goes all the same, and with it everything bound to the focus.
  HideCursorQuietly();
  StopTimer(repeatTimer);
  StopTimer(cursorTimer);
  StopTimer(clockTimer);
  repeatCallback = nullptr;
  keyTarget = nullptr;
}
