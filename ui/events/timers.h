// The firmware's twelve software timers, polled by the firmware thread's main loop.
//
// The loop asks FindNext how long it may wait, waits on the message queue at most that long, then
// runs ExecuteAllTimers. Timers are named by ids 1 to 12 (slot n - 1); id 0 means no timer.
// Times are the 32-bit millisecond clock; due times are compared with it by signed difference, so
// they stay right when it wraps, and no span is longer than kLongestSpan.
#pragma once

#include <cstdint>

#include "runtime/clock.h"

class Cwindow;

// A timer callback: 0 stops the timer, 1 keeps its period, 0xFFFFFFFF suspends it, any other
// value is the new period in milliseconds; the timer is then due that long after the callback
// returned.
using TTimerCB = unsigned (*)(long id, Cwindow* window);

struct TTimerSlot {
  uint32_t period;  // ms; 0 marks a free slot, kSuspended a suspended timer
  uint32_t due;     // when the timer fires; kSuspended while suspended
  TTimerCB callback;
  Cwindow* window;  // passed to the callback
};

class CTimers {
 public:
  static constexpr long kTimers = 12;
  static constexpr uint32_t kSuspended = 0xFFFFFFFF;
  static constexpr uint32_t kLongestSpan = 0x7FFFFFFF;
  // ExecuteAllTimers fires, in its first pass, the timers due within this many milliseconds.
  static constexpr uint32_t kTolerance = 2;
  // Passes of ExecuteAllTimers at most, so that timers that are always due again at once cannot
  // keep the main loop from its messages; the rest run in the next call.
  static constexpr long kMaxPasses = 16;

  using TClock = uint32_t (*)();

  explicit CTimers(TClock clock = KeldaGetNow);

  // Takes the first free slot for a timer due period ms from now; the id, or 0 when all twelve are
  // taken or the period is 0 or the callback null. Periods beyond kLongestSpan are cut to it.
  long GetTimer(unsigned period, TTimerCB callback, Cwindow* window);
  // Frees the slot of the id; ids outside 1 to 12 are ignored.
  void DeleteTimer(long id);
  // Milliseconds until the earliest running timer is due (0 when one is due already, 0xFFFFFFFF
  // when none runs); sets next to that timer's id, to minus the id of a due one, or to 0.
  unsigned FindNext();
  // Fires every due timer, in passes over the ids, until a pass fires nothing; keeps the desktop's
  // nothing-to-redraw flag set only when every callback that ran left it set. True when any fired.
  bool ExecuteAllTimers();
  // Fires the timer of the id now, whether due or not; ids outside 1 to 12 and free slots are
  // ignored.
  void onTimer(long id);

  TTimerSlot slots[kTimers];
  long next;

 private:
  bool Running(long id) const;
  void Free(long id);
  // Calls the callback, reads the clock into now and applies the result, unless the callback freed
  // or replaced its timer.
  void Fire(long id, uint32_t& now);

  TClock clock;
  unsigned generation[kTimers];  // counts the timers a slot has held, to notice a replacement
};

extern CTimers* Timerss;
