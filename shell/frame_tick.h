// The 25 ms frame tick of the emulator window: when to copy the firmware's screen, and when to run
// the periodic upkeep and the battery check. Deadlines on the 32-bit millisecond clock compare by
// signed difference, so the tick stays right when the clock wraps.
#pragma once

#include <cstdint>

// What the tick asks of the running firmware.
struct TFrameTickHost {
  bool (*firmwareExists)();
  // Whether the firmware did anything since the last copy (a pass ran, or it went idle anew).
  bool (*firmwareActive)();
  void (*copyScreen)();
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
