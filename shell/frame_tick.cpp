#include "shell/frame_tick.h"

void CFrameTick::Tick(uint32_t now, const TFrameTickHost& host) {
  if (!host.firmwareExists()) return;
  const bool first = !started;
  started = true;
  host.busyAdvance();
  if (first || Reached(now, nextScreenRefresh)) {
    // The stale bit is taken before the copy: a wait that begins during the copy sets it anew and
    // gets a copy of its own on the next tick.
    const bool wentIdle = host.takeScreenStale();
    if (wentIdle || !host.firmwareWaiting()) host.copyScreen();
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
