#include "runtime/hwtimer.h"

#include "runtime/clock.h"

namespace {

constexpr unsigned int kFree = 0;
constexpr unsigned int kDisarmed = 1;
constexpr unsigned int kFirstDueTime = 2;

bool Armed(unsigned int word) { return word >= kFirstDueTime; }

CHWTimers& Timers() {
  static CHWTimers timers;
  return timers;
}

}  // namespace

CHWTimers::CHWTimers() : NextTimers{}, OnHWTimers{}, armings{}, wakes(0) {}

CHWTimers::~CHWTimers() = default;

bool CHWTimers::Set(long& id, unsigned int milliseconds, THWTimerCB callback, uint32_t now) {
  if (id == -1) {
    // Only a free word is taken: an armed timer of the other owner stays armed.
    for (long slot = 0; slot < kSlots && id == -1; ++slot) {
      unsigned int expected = kFree;
      if (NextTimers[slot].compare_exchange_strong(expected, kDisarmed)) id = slot;
    }
  }
  if (static_cast<unsigned long>(id) >= static_cast<unsigned long>(kSlots)) return false;

  unsigned int word = kDisarmed;
  if (milliseconds > kDisarmed) {
    word = now + (milliseconds < kLongestSpan ? milliseconds : kLongestSpan);
    if (!Armed(word)) word = kFirstDueTime;  // wrapped onto a marker value
  }
  std::lock_guard<std::recursive_mutex> held(HWTimerCritical);
  OnHWTimers[id] = callback;
  NextTimers[id].store(word);
  ++armings[id];
  Wake();
  return true;
}

uint32_t CHWTimers::FireDue(uint32_t now) {
  std::lock_guard<std::recursive_mutex> held(HWTimerCritical);
  for (long slot = 0; slot < kSlots; ++slot) {
    unsigned int due = NextTimers[slot].load();
    if (!Armed(due) || !OnHWTimers[slot] || !KeldaDeadlineReached(due, now)) continue;
    unsigned int armingsBefore = armings[slot];
    OnHWTimers[slot](due);
    // A callback that re-armed through SetHWTimer has its new word in place already.
    if (armings[slot] == armingsBefore) NextTimers[slot].store(due);
  }
  uint32_t wait = kNothingDue;
  for (long slot = 0; slot < kSlots; ++slot) {
    unsigned int due = NextTimers[slot].load();
    if (!Armed(due) || !OnHWTimers[slot]) continue;
    int32_t left = KeldaMsUntil(due, now);
    if (left <= 0)
      wait = 0;
    else if (uint32_t(left) < wait)
      wait = uint32_t(left);
  }
  return wait;
}

void CHWTimers::Wait(uint32_t milliseconds) {
  // The wake-ups this thread has answered. Every serving thread answers every Wake on its own: a
  // window closing while the next one opens has two for a moment, and a Wake taken by one of them
  // would leave the other, which waits without a deadline, asleep.
  thread_local unsigned long answered = 0;
  std::unique_lock<std::mutex> held(HWTimerEvent.mutex);
  const auto woken = [this] { return wakes != answered; };
  if (milliseconds == kNothingDue)
    HWTimerEvent.condition.wait(held, woken);
  else
    HWTimerEvent.condition.wait_until(held, EventDeadline(milliseconds), woken);
  answered = wakes;
}

void CHWTimers::Wake() {
  std::lock_guard<std::mutex> held(HWTimerEvent.mutex);
  ++wakes;
  HWTimerEvent.condition.notify_all();
}

bool SetHWTimer(long& id, unsigned int milliseconds, THWTimerCB callback) {
  return Timers().Set(id, milliseconds, callback, KeldaGetNow());
}

void HWTimerServicePass() {
  CHWTimers& timers = Timers();
  timers.Wait(timers.FireDue(KeldaGetNow()));
}

void HWTimerServiceWake() { Timers().Wake(); }
