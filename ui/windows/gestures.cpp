// The touch report: touch-down, move and release of one finger.
#include <climits>
#include <cstdlib>

#include "ui/events/event_host.h"
#include "ui/events/gesture_internal.h"
#include "ui/events/message_queue.h"
#include "ui/windows/window.h"

namespace {

using TNotify = void (*)(CEvent*);

// Movement from the touch-down point below which a finger is still pressed, in pixels.
constexpr long kDragThreshold = 10;
// A touch-down this soon after the finger's last touch-down or release is a bounce.
constexpr int32_t kBounceTime = 10;
// Drags up to this long take their velocity from the touch-down point; longer ones from the
// drag history.
constexpr int32_t kShortDrag = 320;
constexpr int32_t kHistoryPeriod = 32;
// Release velocity, in 1/1024 pixel per ms, from which a drag goes on as a flick.
constexpr long kFlickVelocity = 400;

bool Moved(long a, long b) { return (a > b ? 0ul + a - b : 0ul + b - a) >= 2; }

// Two directions within about two steps of each other.
bool Near(long a, long b) {
  long d = std::labs(a - b) % 32;
  return d <= 2 || d >= 29;
}

// The window that takes a touch at a screen point, with the point in its coordinates.
Cwindow* WindowAt(Cwindow* desktop, long* px, long* py) {
  Cbitmap* hit = desktop->GetMouseTargetAt(px, py);
  Cwindow* window = nullptr;
  for (Cbitmap* b = hit; b && !window; b = b->parent) window = dynamic_cast<Cwindow*>(b);
  if (window && window != hit) {
    Pix from = hit->FBOriginalDelta(nullptr);
    Pix to = window->FBOriginalDelta(nullptr);
    *px += from.x - to.x;
    *py += from.y - to.y;
  }
  return window;
}

void TouchDown(long index, long x, long y, long time, TNotify notify, Cwindow* desktop) {
  TFinger& finger = GestureRecognizer().Finger(index);
  TFinger& other = GestureRecognizer().Finger(1 - index);
  GestureRecognizer().StopTimer();
  int32_t since = Elapsed(time, finger.eventTime);
  if (since > 0 && since < kBounceTime) return;

  Cwindow* target;
  if (other.state == kFingerClicked || other.state == kFingerIdle) {
    target = WindowAt(desktop, &x, &y);
  } else {
    target = other.target;
    if (target) {
      Pix delta = target->FBOriginalDelta(nullptr);
      x -= delta.x;
      y -= delta.y;
    }
  }
  if (!target) return;

  finger.target = target;
  finger.curX = finger.downX = finger.anchorX = x;
  finger.curY = finger.downY = finger.anchorY = y;
  finger.eventTime = time;
  finger.state = kFingerPressed;
  finger.touchFlags = kTouchTapPossible;
  finger.extra = 0;
  // A second finger during a drag, a click or a two-finger gesture cancels recognition until
  // both are lifted.
  if (other.state != kFingerPressed && other.state != kFingerIdle) finger.state = other.state = kFingerCancelled;

  if (target->flags & Cwindow::kTouchClick) {
    PostTouch(target, msgTap, x, y, 0, 0, index, &finger, true, notify);
    finger.state = kFingerClicked;
  } else {
    PostTouch(target, msgTouchDown, x, y, 0, 0, index, &finger, true, notify);
    GestureRecognizer().ArmTimer(kLongPressDelay, LongPressStep);
  }
}

void StartDrag(TFinger& finger) {
  finger.state = kFingerDragging;
  finger.historyTime = finger.eventTime;
  for (long(&sample)[2] : finger.history) {
    sample[0] = finger.downX;
    sample[1] = finger.downY;
  }
}

// Two fingers pressed on one window: a pinch when they move along the line between them in
// opposite directions, a rotation when they move across it; otherwise undecided for now.
void DecideTwoFingers(long index, long dx, long dy, Cwindow* target) {
  TFinger& finger0 = GestureRecognizer().Finger(0);
  TFinger& finger1 = GestureRecognizer().Finger(1);
  TFinger& other = GestureRecognizer().Finger(1 - index);
  long a = AngleFromXY(dx, dy);
  long b = AngleFromXY(other.curX - other.downX, other.curY - other.downY);
  long line = AngleFromXY(finger0.downX - finger1.downX, finger0.downY - finger1.downY);
  if (line == -1) return;
  auto along = [line](long d) { return d == -1 || Near(d, line) || Near(d, line + 16); };
  auto across = [line](long d) { return d == -1 || Near(d, line + 8) || Near(d, line - 8); };
  bool opposite = a == -1 || b == -1 || Near(a + 16, b);
  if ((along(a) && along(b) && opposite) || target->PrefersPinch()) {
    finger0.state = kFingerPinching;
    finger1.state = kFingerCancelled;
  } else if (across(a) && across(b) && opposite) {
    finger0.state = kFingerRotating;
    finger1.state = kFingerCancelled;
    finger0.rotateStart = line;
  }
}

// Appends a sample every 32 ms of the time since the newest one, on the way to the current point.
void UpdateHistory(TFinger& finger, long time) {
  int32_t dt = Elapsed(time, finger.historyTime);
  if (dt < kHistoryPeriod) return;
  long samples = dt / kHistoryPeriod;
  long startX = finger.history[kDragHistory - 1][0];
  long startY = finger.history[kDragHistory - 1][1];
  long stepX = (finger.curX - startX) * kHistoryPeriod / dt;
  long stepY = (finger.curY - startY) * kHistoryPeriod / dt;
  long appended = samples < kDragHistory ? samples : kDragHistory;
  for (long i = 0; i + appended < kDragHistory; ++i) {
    finger.history[i][0] = finger.history[i + appended][0];
    finger.history[i][1] = finger.history[i + appended][1];
  }
  for (long i = 0; i < appended; ++i) {
    long j = samples - appended + 1 + i;
    finger.history[kDragHistory - appended + i][0] = startX + j * stepX;
    finger.history[kDragHistory - appended + i][1] = startY + j * stepY;
  }
  finger.historyTime += kHistoryPeriod * samples;
}

long Growth(long down, long now) { return (down < 0 ? -now : now) - std::labs(down); }

void Move(long index, long x, long y, long time, TNotify notify) {
  TFinger& finger = GestureRecognizer().Finger(index);
  TFinger& other = GestureRecognizer().Finger(1 - index);
  if (finger.state == kFingerClicked) return;
  // Moves never pile up ahead of the firmware thread.
  if (MessageQueue && MessageQueue->IsMotionPending()) return;
  Cwindow* target = finger.target;
  if (!target) return;
  target->FromParentDomainToMineOriginal(&x, &y);
  long stepX = x - finger.curX;
  long stepY = y - finger.curY;

  if (finger.state == kFingerPressed && (other.state == kFingerIdle || other.state == kFingerPressed)) {
    long dx = x - finger.downX, dy = y - finger.downY;
    if (std::labs(dx) >= kDragThreshold || std::labs(dy) >= kDragThreshold) {
      GestureRecognizer().StopTimer();
      if (other.state == kFingerIdle) {
        StartDrag(finger);
        stepX = dx;
        stepY = dy;
      } else if (other.target == target) {
        DecideTwoFingers(index, dx, dy, target);
      }
    }
  }
  finger.curX = x;
  finger.curY = y;

  if (target->flags & Cwindow::kTouchMoves)
    PostTouch(target, msgTouchMove, x, y, finger.downX, finger.downY, index, &finger, true, notify);
  if (finger.state == kFingerDragging) {
    UpdateHistory(finger, time);
    PostTouch(target, msgDrag, stepX, stepY, x - finger.downX, y - finger.downY, index, &finger, true, notify);
  }
  TFinger& finger0 = GestureRecognizer().Finger(0);
  TFinger& finger1 = GestureRecognizer().Finger(1);
  if (finger0.state == kFingerRotating) {
    long now = AngleFromXY(finger0.curX - finger1.curX, finger0.curY - finger1.curY);
    PostTouch(finger0.target, msgRotate, finger0.rotateStart, now, 0, 0, index, &finger, true, notify);
  } else if (finger0.state == kFingerPinching) {
    long growthX = Growth(finger1.downX - finger0.downX, finger1.curX - finger0.curX);
    long growthY = Growth(finger1.downY - finger0.downY, finger1.curY - finger0.curY);
    PostTouch(target, msgPinch, x, y, growthX, growthY, index, &finger0, true, notify);
  }
}

// A fast drag goes on as a flick; true when it started one.
bool StartFlick(TFinger& finger, long time) {
  if (finger.state != kFingerDragging || !finger.target || !finger.target->AcceptsFlick()) return false;
  int32_t dt = Elapsed(time, finger.eventTime);
  if (dt <= 0) return false;
  if (dt <= kShortDrag) {
    finger.velocityX = (finger.curX - finger.anchorX) * 1024 / dt;
    finger.velocityY = (finger.curY - finger.anchorY) * 1024 / dt;
  } else {
    // The movement over roughly the last 320 ms.
    int32_t span = Elapsed(time, finger.historyTime) + kShortDrag;
    if (span <= 0) return false;
    finger.velocityX = (finger.curX - finger.history[1][0]) * 1024 / span;
    finger.velocityY = (finger.curY - finger.history[1][1]) * 1024 / span;
  }
  if (std::labs(finger.velocityX) < kFlickVelocity && std::labs(finger.velocityY) < kFlickVelocity) return false;
  finger.eventTime = time;
  finger.flickStep = 0;
  finger.state = kFingerFlinging;
  FlickStepLocked();
  return true;
}

void Release(long index, long time, TNotify notify) {
  TFinger& finger = GestureRecognizer().Finger(index);
  TFinger& other = GestureRecognizer().Finger(1 - index);
  if (StartFlick(finger, time)) return;
  finger.eventTime = time;
  GestureRecognizer().StopTimer();
  if (other.state == kFingerPinching || other.state == kFingerRotating) other.state = kFingerCancelled;
  if (finger.state != kFingerClicked) {
    PostTouch(finger.target, msgTouchUp, finger.curX, finger.curY, 0, 0, index, &finger, true, notify);
    if (finger.state == kFingerPressed && (finger.touchFlags & kTouchTapPossible))
      PostTouch(finger.target, msgTap, finger.curX, finger.curY, 0, 0, index, &finger, true, notify);
  }
  finger.state = kFingerIdle;
}

void Report(long index, long x, long y, long time, TNotify notify) {
  Cwindow* desktop = EventHost.desktop;
  if (!desktop) return;
  TFinger& finger = GestureRecognizer().Finger(index);
  bool release = x == kFingerLifted;
  if (!release && (x < 0 || y < 0 || x >= desktop->width || y >= desktop->height)) return;
  // Any new report ends a flick.
  for (TFinger& any : GestureRecognizer().Fingers())
    if (any.state == kFingerFlinging) any.state = kFingerIdle;
  if (!release && finger.state != kFingerIdle && !Moved(x, finger.rawX) && !Moved(y, finger.rawY)) return;
  finger.rawX = x;
  finger.rawY = y;
  if (finger.state == kFingerIdle) {
    if (!release) TouchDown(index, x, y, time, notify, desktop);
  } else if (release) {
    Release(index, time, notify);
  } else {
    Move(index, x, y, time, notify);
  }
}

}  // namespace

void MouseEvent(long x, long y, long finger, long time, void (*notify)(CEvent*)) {
  if (finger < 0 || finger > 1) return;
  const auto hold = GestureRecognizer().Hold();
  Report(finger, x, y, time, notify);
}

void WheelDrag(long x, long y, long dx, long dy) {
  const auto hold = GestureRecognizer().Hold();
  TFinger& record = GestureRecognizer().Finger(0);
  Cwindow* target = EventHost.keyTarget ? EventHost.keyTarget() : nullptr;
  if (record.state == kFingerIdle && target) {
    record.curX = record.downX = record.anchorX = record.rawX = x;
    record.curY = record.downY = record.anchorY = record.rawY = y;
    record.target = target;
    record.state = kFingerPressed;
    PostTouch(target, msgTouchDown, x, y, 0, 0, 0, &record, true, nullptr);
    record.state = kFingerDragging;
    PostTouch(target, msgDrag, dx, dy, dx, dy, kWheelFinger, &record, true, nullptr);
    PostTouch(target, msgTouchUp, x, y, 0, 0, 0, &record, true, nullptr);
    record.state = kFingerIdle;
  }
}
