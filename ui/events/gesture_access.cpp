/*
 * Copies both finger records out, or turns pinching fingers back to pressed, each under one hold
 * of the recogniser's lock, so that no timer step changes a record halfway through.
 */
#include "ui/events/gesture_access.h"

#include "ui/events/gesture_internal.h"

bool SnapshotFingers(TFingerPair &pair) {
  CGestureRecognizer &gestures = GestureRecognizer();
  const auto hold = gestures.Hold();
  bool down = true;
  for (int i = 0; i < 2; ++i) {
    const TFinger &f = gestures.Finger(i);
    // An idle finger's points are still copied; only the result tells.
    if (f.state == kFingerIdle) down = false;
    pair.downX[i] = f.downX;
    pair.downY[i] = f.downY;
    pair.curX[i] = f.curX;
    pair.curY[i] = f.curY;
    pair.target[i] = f.target;
  }
  return down;
}

void ResumePinchingFingers() {
  const auto hold = GestureRecognizer().Hold();
  for (TFinger &f : GestureRecognizer().Fingers())
    if (f.state == kFingerPinching) f.state = kFingerPressed;
}
