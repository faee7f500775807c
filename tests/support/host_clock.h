// A host clock that tests set: the calendar clock then reads exactly the chosen moment until the
// next change, and the host's own clock comes back when the guard ends.
#pragma once

#include "runtime/clock.h"

class CFixedHostClock {
 public:
  CFixedHostClock(int year, int month, int day, int hour, int minute, int second) {
    Set(year, month, day, hour, minute, second);
    KeldaSetHostTimeSource(Read);
  }
  ~CFixedHostClock() { KeldaSetHostTimeSource(nullptr); }
  CFixedHostClock(const CFixedHostClock &) = delete;
  CFixedHostClock &operator=(const CFixedHostClock &) = delete;

  static void Set(int year, int month, int day, int hour, int minute, int second) {
    Now() = {year, month, day, hour, minute, second, 0};
  }
  // Moves the clock on by whole seconds within the day (tests stay away from midnight).
  static void Advance(int seconds) {
    THostLocalTime &t = Now();
    long total = ((t.hour * 60L) + t.minute) * 60L + t.second + seconds;
    t.hour = int(total / 3600);
    t.minute = int(total / 60 % 60);
    t.second = int(total % 60);
  }

  // The source the guard installs, for a test that installs it on another thread itself.
  static THostLocalTimeSource Source() { return Read; }

 private:
  static THostLocalTime &Now() {
    static THostLocalTime now{};
    return now;
  }
  static void Read(THostLocalTime *out) { *out = Now(); }
};
