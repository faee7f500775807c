// What windows may read and change of the finger records while the recogniser's timer thread also
// uses them: each call takes the recogniser's lock.
#pragma once

class Cwindow;

// The two fingers' touch-down and current points, in their target's coordinates.
struct TFingerPair {
  long downX[2], downY[2];
  long curX[2], curY[2];
  Cwindow *target[2];
};

// A copy of both fingers' points; false when a finger is not down.
bool SnapshotFingers(TFingerPair &pair);
// The end of a pinch the window closed itself: a finger still pinching counts as down again.
void ResumePinchingFingers();
