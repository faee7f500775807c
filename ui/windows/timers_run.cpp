// The timer table's pass on the firmware thread: the due callbacks, and whether they left the
// desktop anything to redraw.
#include "ui/events/event_host.h"
#include "ui/events/timers.h"
#include "ui/windows/window.h"

bool CTimers::ExecuteAllTimers() {
  Cwindow* desktop = EventHost.desktop;
  bool allLeftNothingToRedraw = true;
  bool anyFired = false;
  uint32_t tolerance = kTolerance;
  uint32_t now = clock();
  for (long pass = 0; pass < kMaxPasses; ++pass) {
    bool firedInPass = false;
    for (long id = 1; id <= kTimers; ++id) {
      if (!Running(id) || KeldaMsUntil(slots[id - 1].due, now) > int32_t(tolerance)) continue;
      // Each callback is judged by what it leaves, not by what an earlier step left.
      if (desktop) desktop->SetNothingToRedraw(false);
      Fire(id, now);
      if (desktop && !desktop->NothingToRedraw()) allLeftNothingToRedraw = false;
      firedInPass = true;
    }
    if (!firedInPass) break;
    anyFired = true;
    tolerance = 0;
  }
  if (desktop) {
    if (allLeftNothingToRedraw)
      desktop->SetNothingToRedraw(true);
    else
      desktop->SetNothingToRedraw(false);
  }
  return anyFired;
}
