#include "ui/events/gesture_access.h"

#include "ui/events/gesture_internal.h"

bool SnapshotFingers(TFingerPair &pair) {
  TakeGestureLock();
  bool down = true;
  for (int i = 0; i < 2; ++i) {
    const TFinger &f = MouseData[i];
    if (f.state == kFingerIdle) down = false;
    pair.downX[i] = f.downX;
    pair.downY[i] = f.downY;
    pair.curX[i] = f.curX;
    pair.curY[i] = f.curY;
    pair.target[i] = f.target;
  }
  ReleaseGestureLock();
  return down;
}

void ResumePinchingFingers() {
  TakeGestureLock();
  for (TFinger &f : MouseData)
    if (f.state == kFingerPinching) f.state = kFingerPressed;
  ReleaseGestureLock();
}
