// When the emulator window copies the firmware's screen: on the firmware's wake-ups, not on a
// poll. The firmware wakes the window when a presented frame differs from the one before, when a
// message from outside ends its wait, and when it goes idle while the window watches it run
// (ui/windows/screen_copy.h); the window's own timer runs only while the firmware runs, for the
// busy indicator and to space the copies of a fast-drawing firmware. An idle firmware costs the
// window nothing at all. Deadlines on the 32-bit millisecond clock compare by signed difference,
// so the tick stays right when the clock wraps.
//
// A copy is due when the firmware presented a new frame, when it went idle since the last copy
// (its idle byte's screen-stale bit, set just before it sleeps), and while it runs for the busy
// indicator's next frame. While the firmware runs the tick asks it every gap for what it has drawn
// so far (a running program draws outside the draw passes), so the screen follows it.
//
// The calculator's upkeep (its LEDs) and the battery hook run on a timer of their own
// (CUpkeepTick): when the calculator first appears, and then, while the upkeep has something to
// show (an exam's LED plan), every second and every five seconds, busy or idle; the upkeep shows
// the exam LEDs' blinking without waking the firmware. With nothing to show the timer sleeps: a
// calculator without an exam wakes the window for neither.
#pragma once

#include <cstdint>

// What the tick asks of the running firmware and of the window.
struct TFrameTickHost {
  bool (*firmwareExists)();
  // Whether the firmware waits for a message now (the waiting bit of its idle byte).
  bool (*firmwareWaiting)();
  // Clears the screen-stale bit of the idle byte in one atomic step; whether it was set, that is
  // whether the firmware went idle since the last copy.
  bool (*takeScreenStale)();
  // The count of the presented frames that differed from the frame before.
  unsigned long (*frameVersion)();
  // Copies the presented frame, with the busy indicator's frame when withBusy, and repaints;
  // whether an indicator frame was drawn.
  bool (*copyScreen)(bool withBusy);
  // Moves the busy indicator on to its next frame when that frame is due.
  void (*busyAdvance)();
  // Asks the firmware for the wake-ups that end its waits and its going idle (on), or only for
  // those of new frames and messages from outside (off).
  void (*watch)(bool on);
  // Asks the running firmware to present the screen as drawn so far.
  void (*askFrame)();
};

// Deadlines on the 32-bit millisecond clock.
namespace ticktime {
inline bool Reached(uint32_t now, uint32_t deadline) { return int32_t(now - deadline) >= 0; }
inline long Until(uint32_t now, uint32_t deadline) {
  return Reached(now, deadline) ? 0 : long(int32_t(deadline - now));
}
// A deadline further ahead than its period was set so long ago that the clock's difference
// wrapped (the window slept for weeks): it is due now.
inline void Bound(uint32_t now, uint32_t& deadline, uint32_t period) {
  if (Until(now, deadline) > long(period)) deadline = now;
}
}  // namespace ticktime

class CFrameTick {
 public:
  // The shortest gap between two copies within one run of the firmware.
  static constexpr uint32_t kScreenPeriod = 25;
  // How long the firmware runs before the busy indicator shows, and the gap between its copies.
  static constexpr uint32_t kBusyDelay = 25;
  static constexpr uint32_t kBusyPeriod = 250;
  // Run's answer when only the firmware's next wake-up matters.
  static constexpr long kSleep = -1;

  // On a wake-up from the firmware or when the timer is due: copies what is due; the milliseconds
  // until the tick wants to run again, or kSleep.
  long Run(uint32_t now, const TFrameTickHost& host);
  // The next run copies the screen even when nothing changed (a new screen widget).
  void Invalidate() { invalid = true; }

 private:
  void Copy(uint32_t now, bool withBusy, unsigned long frame, const TFrameTickHost& host);
  long Running(uint32_t now, unsigned long frame, const TFrameTickHost& host);

  bool invalid = true;  // nothing copied yet
  bool busyShown = false;
  bool running = false;  // the firmware was seen running, since runningSince
  unsigned long copiedFrame = 0;
  uint32_t runningSince = 0;
  uint32_t nextCopy = 0;
  uint32_t nextBusyCopy = 0;
};

// The upkeep and the battery hook once when the calculator first appears; then, while the upkeep
// is due (it has something to show), the upkeep once a second and the battery hook every five
// seconds, whatever the firmware does. Both run at once when the upkeep becomes due and once more
// when it stops being due (the LEDs go dark), and not at all in between.
class CUpkeepTick {
 public:
  static constexpr uint32_t kUpkeepPeriod = 1000;
  static constexpr uint32_t kBatteryPeriod = 5000;
  // Run's answer when nothing is due until the upkeep becomes due again.
  static constexpr long kSleep = -1;

  // Runs what is due; the milliseconds until the next run (kUpkeepPeriod before the calculator
  // exists), or kSleep. The caller runs it again whenever due may have changed.
  long Run(uint32_t now, bool firmwareExists, bool due, void (*upkeep)(), void (*batteryCheck)());

 private:
  bool started = false;
  bool wasDue = false;  // due at the last run
  uint32_t nextUpkeep = 0;
  uint32_t nextBatteryCheck = 0;
};
