// The gesture recogniser's lock, timer and the steps that run on the timer thread.
#include <atomic>

#include "ui/events/gesture_internal.h"
#include "ui/events/message_queue.h"

namespace {

// The share of the release velocity that each flick step travels, in 1/1024.
constexpr long kFlickDecay[] = {90, 75, 62, 52, 43, 36, 30, 25, 21, 17, 14, 12, 10, 8, 7, 6, 5, 4, 3, 2, 2, 2, 1, 1, 1};
constexpr long kFlickSteps = sizeof kFlickDecay / sizeof kFlickDecay[0];

TFinger* FirstFingerIn(TFingerState state) {
  for (TFinger& finger : GestureRecognizer().Fingers())
    if (finger.state == state) return &finger;
  return nullptr;
}

long FingerIndex(const TFinger* finger) { return finger == &GestureRecognizer().Finger(0) ? 0 : 1; }

}  // namespace

CGestureRecognizer& GestureRecognizer() {
  static CGestureRecognizer recognizer;
  return recognizer;
}

// True for every state but idle, so a flick still running after the release counts too. The lock
// is a plain mutex: a caller that already holds it must not call this.
bool FingerInProgress(long finger) {
  if (finger < 0 || finger > 1) return false;
  CGestureRecognizer& gestures = GestureRecognizer();
  const auto hold = gestures.Hold();
  return gestures.Finger(finger).state != kFingerIdle;
}

void CGestureRecognizer::ArmTimer(unsigned ms, THWTimerCB step) {
  // Loaded once, so that the test and the call use the same pointer even if SetTimerSource runs in
  // between.
  TGestureTimerSource source = timerSource.load();
  if (source)
    source(gestureTimer, ms, step);
  else
    SetHWTimer(gestureTimer, ms, step);
}

void CGestureRecognizer::StopTimer() {
  if (gestureTimer != -1) ArmTimer(0, nullptr);
}

void PostTouch(Cwindow* target, TMessageType type, long x, long y, long extraX, long extraY, long finger,
               TFinger* touch, bool wait, void (*notify)(CEvent*)) {
  // The result of the post is dropped: with wait false a busy queue lock loses the touch, and a
  // full ring can lose it either way.
  if (!target || !MessageQueue) return;
  TMouseEvent event{type, x, y, extraX, extraY, static_cast<unsigned char>(finger), touch};
  MessageQueue->Post(target, &event, wait, notify);
}

void ForgetTouchTarget(Cwindow* window) {
  const auto hold = GestureRecognizer().Hold();
  for (TFinger& finger : GestureRecognizer().Fingers())
    if (finger.target == window) {
      finger.target = nullptr;
      // Idle makes later timer steps pass this finger over, so the timer can stay armed for the
      // other one.
      finger.state = kFingerIdle;
    }
}

void ForgetAllFingers() {
  const auto hold = GestureRecognizer().Hold();
  GestureRecognizer().StopTimer();
  // A step that was already due finds both records idle once it gets the lock, and posts nothing.
  for (TFinger& finger : GestureRecognizer().Fingers()) finger = TFinger{};
}

void LongPressStep(unsigned& due) {
  // A busy lock leaves the due time past, so that the step runs again at once.
  if (!GestureRecognizer().TryLock()) return;
  due = 1;
  if (TFinger* finger = FirstFingerIn(kFingerPressed)) {
    finger->touchFlags &= static_cast<unsigned char>(~kTouchTapPossible);
    PostTouch(finger->target, msgLongPress, finger->downX, finger->downY, 0, 0, FingerIndex(finger), finger, false,
              nullptr);
  }
  GestureRecognizer().Unlock();
}

void FlickStepLocked() {
  TFinger* finger = FirstFingerIn(kFingerFlinging);
  if (!finger) return;
  long k = finger->flickStep++;
  bool snapping = (finger->touchFlags & kTouchSnapping) != 0;
  bool distanceLeft = finger->snapRemainX != 0 || finger->snapRemainY != 0;
  long factor;
  if (k < kFlickSteps) {
    factor = kFlickDecay[k];
  } else if (snapping && distanceLeft) {
    // A snapping flick creeps on until it reaches the page.
    k = kFlickSteps;
    // Holds the counter one past the table, since the read above has already advanced it.
    finger->flickStep = kFlickSteps;
    factor = 1;
  } else {
    finger->state = kFingerIdle;
    return;
  }
  // The velocity is worked out afresh from the distance left and the table shares still to come,
  // so later steps make up what rounding lost. With 100 left at k = 0, rest is 529, the velocity
  // 193 and the step 16; then 84 over 439 gives 195 and 14. At the last table entry rest equals
  // factor, so the step is the whole remainder.
  if (snapping) {
    long rest = factor;
    for (long i = k + 1; i < kFlickSteps; ++i) rest += kFlickDecay[i];
    finger->velocityX = finger->snapRemainX * 1024 / rest;
    finger->velocityY = finger->snapRemainY * 1024 / rest;
  }
  // Division truncates towards zero, and each share is taken of what the last step left. In a
  // flick that does not snap, 1000 gives 1000 * 90 / 1024 = 87, then 913 * 75 / 1024 = 66.
  long stepX = finger->velocityX * factor / 1024;
  long stepY = finger->velocityY * factor / 1024;
  finger->velocityX -= stepX;
  finger->velocityY -= stepY;
  // An ordinary flick ends at the first step that moves neither axis, even with table entries
  // left.
  if (stepX == 0 && stepY == 0) {
    // A snapping flick goes on through steps too small to move until it reaches its page.
    if (snapping && distanceLeft)
      GestureRecognizer().ArmTimer(kFlickPeriod, FlickStep);
    else
      finger->state = kFingerIdle;
    return;
  }
  if (snapping) {
    finger->snapRemainX -= stepX;
    finger->snapRemainY -= stepY;
  }
  finger->curX += stepX;
  finger->curY += stepY;
  PostTouch(finger->target, msgDrag, stepX, stepY, finger->curX - finger->downX, finger->curY - finger->downY,
            FingerIndex(finger), finger, false, nullptr);
  GestureRecognizer().ArmTimer(kFlickPeriod, FlickStep);
}

void FlickStep(unsigned& due) {
  if (!GestureRecognizer().TryLock()) return;
  due = 1;
  FlickStepLocked();
  GestureRecognizer().Unlock();
}
