#include "shell/frame_tick.h"

void CFrameTick::Tick(uint32_t now, const TFrameTickHost& host) {
  if (!host.firmwareExists()) return;
  const bool first = !started;
  started = true;
  if (first || Reached(now, nextScreenRefresh)) {
    if (host.firmwareActive()) host.copyScreen();
    nextScreenRefresh = now + kScreenPeriod;
  }
  if (first || Reached(now, nextUpkeep)) {
    nextUpkeep = now + kUpkeepPeriod;
    host.upkeep();
  }
  if (first || Reached(now, nextBatteryCheck)) {
    nextBatteryCheck = now + kBatteryPeriod;
    host.batteryCheck();
  }
}
