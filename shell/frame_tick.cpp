#include "shell/frame_tick.h"

#include <algorithm>

using ticktime::Bound;
using ticktime::Reached;
using ticktime::Until;

long CFrameTick::Run(uint32_t now, const TFrameTickHost& host) {
  if (!host.firmwareExists()) return kSleep;
  Bound(now, nextCopy, kScreenPeriod);
  // The stale bit is taken before the copy: a wait that begins during the copy sets it anew, and
  // its wake-up reaches the window once this run has ended.
  const bool wentIdle = host.takeScreenStale();
  const unsigned long frame = host.frameVersion();
  // Watching before the idle byte is read: a firmware going idle meanwhile wakes the window again.
  host.watch(true);
  if (!host.firmwareWaiting()) return Running(now, frame, host);
  running = false;
  host.watch(false);
  if (wentIdle || invalid || busyShown || frame != copiedFrame) Copy(now, false, frame, host);
  return kSleep;
}

long CFrameTick::Running(uint32_t now, unsigned long frame, const TFrameTickHost& host) {
  if (!running) {
    // The gap spaces the copies within a run: the first frame of a run (a key's answer) is
    // copied at once, however recent the last copy of an idle firmware (a cursor blink).
    running = true;
    runningSince = now;
    nextBusyCopy = now + kBusyDelay;
    nextCopy = now;
  }
  const bool showBusy = Reached(now, runningSince + kBusyDelay);
  if (showBusy) host.busyAdvance();
  const bool newFrame = invalid || frame != copiedFrame;
  if ((newFrame || (showBusy && Reached(now, nextBusyCopy))) && Reached(now, nextCopy)) {
    Copy(now, showBusy, frame, host);
    if (showBusy) nextBusyCopy = now + kBusyPeriod;
  }
  // The running firmware presents what it has drawn when asked; the tick asks at every run and
  // comes back once the gap has passed.
  host.askFrame();
  return Reached(now, nextCopy) ? long(kScreenPeriod) : Until(now, nextCopy);
}

void CFrameTick::Copy(uint32_t now, bool withBusy, unsigned long frame, const TFrameTickHost& host) {
  busyShown = host.copyScreen(withBusy);
  copiedFrame = frame;
  invalid = false;
  nextCopy = now + kScreenPeriod;
}

long CUpkeepTick::Run(uint32_t now, bool firmwareExists, bool due, void (*upkeep)(), void (*batteryCheck)()) {
  if (!firmwareExists) return kUpkeepPeriod;
  // The first appearance and each change of due run both at once.
  const bool change = !started || due != wasDue;
  started = true;
  wasDue = due;
  if (change) {
    nextUpkeep = nextBatteryCheck = now;
  } else if (!due) {
    return kSleep;
  }
  Bound(now, nextUpkeep, kUpkeepPeriod);
  Bound(now, nextBatteryCheck, kBatteryPeriod);
  if (Reached(now, nextUpkeep)) {
    nextUpkeep = now + kUpkeepPeriod;
    upkeep();
  }
  if (Reached(now, nextBatteryCheck)) {
    nextBatteryCheck = now + kBatteryPeriod;
    batteryCheck();
  }
  if (!due) return kSleep;
  return std::min(Until(now, nextUpkeep), Until(now, nextBatteryCheck));
}
