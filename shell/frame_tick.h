// The 25 ms frame tick of the emulator window: when to copy the firmware's screen, and when to run
// the periodic upkeep and the battery check. Deadlines on the 32-bit millisecond clock compare by
// signed difference, so the tick stays right when the clock wraps.
//
// The screen is copied from the firmware's idle byte, which the message queue sets just before
// the firmware sleeps (waiting and screen-stale bits), that is after the pass's draw has finished:
// a copy on every tick while the firmware runs, and one more after it went idle. A counter of
// passes would not do: it moves at the start of a pass, so a tick during that pass's draw would
// take the half-drawn frame as the last one and an idle firmware would never be copied again.
#pragma once

#include <cstdint>

// What the tick asks of the running firmware.
struct TFrameTickHost {
  bool (*firmwareExists)();
  // Whether the firmware waits for a message now (the waiting bit of its idle byte).
  bool (*firmwareWaiting)();
  // Clears the screen-stale bit of the idle byte in one atomic step; whether it was set, that is
  // whether the firmware went idle since the last copy.
  bool (*takeScreenStale)();
  void (*copyScreen)();
  // Moves the busy indicator on to its next frame when that frame is due.
  void (*busyAdvance)();
  void (*upkeep)();
  void (*batteryCheck)();
};

class CFrameTick {
 public:
  static constexpr uint32_t kScreenPeriod = 25;
  static constexpr uint32_t kUpkeepPeriod = 1000;
  static constexpr uint32_t kBatteryPeriod = 5000;

  void Tick(uint32_t now, const TFrameTickHost& host);

 private:
  static bool Reached(uint32_t now, uint32_t deadline) { return int32_t(now - deadline) >= 0; }

  uint32_t nextScreenRefresh = 0;
  uint32_t nextUpkeep = 0;
  uint32_t nextBatteryCheck = 0;
  bool started = false;  // the first tick runs everything
};
