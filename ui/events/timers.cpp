#include "ui/events/timers.h"

#include "ui/events/event_host.h"

CTimers* Timerss = nullptr;

namespace {

uint32_t Span(uint32_t period) { return period < CTimers::kLongestSpan ? period : CTimers::kLongestSpan; }

}  // namespace

CTimers::CTimers(TClock c) : slots{}, next(0), clock(c ? c : KeldaGetNow), generation{} {}

bool CTimers::Running(long id) const {
  uint32_t period = slots[id - 1].period;
  return period != 0 && period != kSuspended;
}

void CTimers::Free(long id) {
  slots[id - 1].period = 0;
  if (next == id || next == -id) next = 0;
}

long CTimers::GetTimer(unsigned period, TTimerCB callback, Cwindow* window) {
  if (period == 0 || !callback) return 0;
  for (long id = 1; id <= kTimers; ++id) {
    TTimerSlot& slot = slots[id - 1];
    if (slot.period != 0) continue;
    slot.period = Span(period);
    slot.due = clock() + slot.period;
    slot.callback = callback;
    slot.window = window;
    ++generation[id - 1];
    return id;
  }
  return 0;
}

void CTimers::DeleteTimer(long id) {
  if (id >= 1 && id <= kTimers) Free(id);
}

unsigned CTimers::FindNext() {
  uint32_t now = clock();
  long best = 0;
  int32_t bestLeft = 0;
  for (long id = 1; id <= kTimers; ++id) {
    if (!Running(id)) continue;
    int32_t left = KeldaMsUntil(slots[id - 1].due, now);
    if (left <= 0) {
      next = -id;
      return 0;
    }
    if (best == 0 || left <= bestLeft) {
      best = id;
      bestLeft = left;
    }
  }
  next = best;
  return best ? uint32_t(bestLeft) : 0xFFFFFFFFu;
}

void CTimers::Fire(long id, uint32_t& now) {
  TTimerSlot& slot = slots[id - 1];
  unsigned held = generation[id - 1];
  unsigned result = slot.callback(id, slot.window);
  now = clock();
  // A callback that deleted its timer (and perhaps started another in the slot) has no say.
  if (slot.period == 0 || generation[id - 1] != held) return;
  if (result == 0) {
    Free(id);
  } else if (result == kSuspended) {
    slot.period = kSuspended;
    slot.due = kSuspended;
  } else if (slot.period != kSuspended || result != 1) {
    if (result != 1) slot.period = Span(result);
    slot.due = now + slot.period;
  }
}

void CTimers::onTimer(long id) {
  uint32_t now;
  if (id >= 1 && id <= kTimers && slots[id - 1].period != 0) Fire(id, now);
}
