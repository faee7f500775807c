// A host clock that tests set: the calendar clock then reads exactly the chosen moment until the
// next change, and the host's own clock comes back when the guard ends.
#pragma once

#include <mutex>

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

  // The test's thread sets the moment while the firmware's reads it: both under one lock.
  static void Set(int year, int month, int day, int hour, int minute, int second) {
    std::lock_guard<std::mutex> hold(Lock());
    Now() = {year, month, day, hour, minute, second, 0};
  }
  // Moves the clock on by whole seconds within the day (tests stay away from midnight).
  static void Advance(int seconds) {
    std::lock_guard<std::mutex> hold(Lock());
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
  static std::mutex &Lock() {
    static std::mutex lock;
    return lock;
  }
  static void Read(THostLocalTime *out) {
    std::lock_guard<std::mutex> hold(Lock());
    *out = Now();
  }
};
