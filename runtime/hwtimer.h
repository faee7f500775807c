// The two emulated hardware timers: one-shot deadlines whose callbacks run on the timer thread.
//
// A slot's word is 0 while the slot is free, 1 while it is taken but disarmed, and otherwise the
// due time on the 32-bit millisecond clock. Due times are compared by signed difference, so they
// stay right when the clock wraps after 49.7 days; a due time that would land on 0 or 1 is moved
// to 2. A callback receives its slot's word and must rewrite it: a new due time (directly or
// through SetHWTimer) fires again, 1 stops; a word left at a past due time fires again at once.
#pragma once

#include <atomic>
#include <cstdint>

#include <mutex>

#include "runtime/thread_event.h"

using THWTimerCB = void (*)(unsigned int& due);

// The slots, their guard and the event that wakes the service; every operation takes the clock
// reading from its caller.
class CHWTimers {
 public:
  static constexpr long kSlots = 2;
  // Longest span the signed comparison of due times can express.
  static constexpr unsigned int kLongestSpan = 0x7FFFFFFF;
  // FireDue's answer when no slot is armed: the service sleeps until a timer changes (every
  // change wakes it), so an idle calculator's timer thread never wakes.
  static constexpr uint32_t kNothingDue = 0xFFFFFFFF;

  CHWTimers();
  ~CHWTimers();
  CHWTimers(const CHWTimers&) = delete;
  CHWTimers& operator=(const CHWTimers&) = delete;

  // Takes a free slot when id is -1 (id stays -1 when both are taken), then arms the slot id for
  // now + milliseconds with the callback, or disarms it (keeping the slot) for 0 or 1 ms. False,
  // with nothing touched, when id does not designate a slot. Spans beyond kLongestSpan are cut
  // to it.
  bool Set(long& id, unsigned int milliseconds, THWTimerCB callback, uint32_t now);

  // Calls, slot 0 first, the callback of every armed slot whose due time now has reached, inside
  // the slots' lock, and returns how many milliseconds the service may sleep: until the
  // earliest armed due time, or kNothingDue when none is armed.
  uint32_t FireDue(uint32_t now);

  // Sleeps until Wake is called or the milliseconds pass (only Wake ends a wait of kNothingDue). A
  // Wake reaches every thread that waits here, and one that came while a thread did not wait
  // ends that thread's next wait at once, so no thread misses a change of the slots.
  void Wait(uint32_t milliseconds);
  void Wake();

 private:
  std::atomic<unsigned int> NextTimers[kSlots];
  THWTimerCB OnHWTimers[kSlots];
  unsigned int armings[kSlots];  // Set calls per slot, to tell a callback's re-arming apart
  // Guards OnHWTimers, armings and the rewriting of NextTimers; recursive, since a callback
  // re-arms through Set while FireDue holds it.
  std::recursive_mutex HWTimerCritical;
  TEvent HWTimerEvent;
  unsigned long wakes;  // Wake calls so far; guarded by HWTimerEvent.mutex
};

// The firmware's hardware timers on the platform clock.
bool SetHWTimer(long& id, unsigned int milliseconds, THWTimerCB callback);

// One pass of the timer thread's service: fires the due timers, then sleeps until the next due
// time (without one, for as long as it takes) or until a timer changes. The timer thread calls it until it is told to
// stop; whoever tells it calls HWTimerServiceWake afterwards so that the pass ends at once.
void HWTimerServicePass();
void HWTimerServiceWake();
