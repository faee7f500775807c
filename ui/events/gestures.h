// Touch gesture recognition: up to two fingers, turned into down, move, up, tap, drag, long press,
// pinch, rotate and flick messages for the window under the finger.
//
// The host posts its finger reports to the message queue (CMessageQueue::PostFinger), and the
// firmware thread passes each to MouseEvent when it dispatches it: the hit test walks the window
// tree on the thread that owns it. The long-press step and the flick steps run later on the
// hardware-timer thread and touch only the finger records. The finger records are guarded by the
// recogniser's lock: the firmware's dispatch of a report waits for it, the timer steps try it once and
// run again at once when it is busy. Messages are posted with the lock held, so that a dying window,
// which first releases its touches and then erases its queued messages, never gets a late one.
// Times are the 32-bit millisecond clock; differences of times are taken across its wrap.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>

#include "runtime/hwtimer.h"
#include "ui/events/event_records.h"

enum TFingerState : int32_t {
  kFingerPressed = 0,  // down, not moving yet
  kFingerClicked = 1,  // the target took an immediate click; nothing more until release
  kFingerDragging = 2,
  kFingerPinching = 3,  // kept in finger 0's record
  kFingerRotating = 4,  // kept in finger 0's record
  kFingerFlinging = 5,
  kFingerIdle = 6,       // no finger
  kFingerCancelled = 7,  // taken by a two-finger gesture, or cancelled until both are lifted
};

// Bits of TFinger::touchFlags.
inline constexpr unsigned char kTouchTapPossible = 0x1;
inline constexpr unsigned char kTouchSnapping = 0x2;  // set by paging windows: a flick ends on a page

inline constexpr long kDragHistory = 11;

// One finger's tracking record. Points are in the target's coordinates unless said otherwise.
struct TFinger {
  TFingerState state = kFingerIdle;
  long curX, curY;                // last reported point
  long downX, downY;              // touch-down point
  long rotateStart;               // finger 0: direction between the fingers when the rotation began
  long eventTime;                 // time of the touch-down, then of the release
  Cwindow* target;                // the window that receives this finger's messages
  long velocityX, velocityY;      // release velocity in 1/1024 pixel per ms; during a flick what is left
  long flickStep;                 // flick steps done
  long snapRemainX, snapRemainY;  // snapping flick: distance still to travel
  long anchorX, anchorY;          // touch-down point, for the velocity of short drags
  long rawX, rawY;                // last screen point from the host
  unsigned char touchFlags;
  long extra;                     // zero at every touch-down; for window classes
  long historyTime;               // time of the newest history sample
  long history[kDragHistory][2];  // drag positions every 32 ms, oldest first
};

// The timer the long-press and flick steps run on: the hardware timer, unless another source is
// put in its place.
using TGestureTimerSource = bool (*)(long& id, unsigned milliseconds, THWTimerCB callback);

// The recogniser's state: both fingers' records, the lock that guards them between the firmware
// thread and the hardware-timer thread, and the timer of its long-press and flick steps.
class CGestureRecognizer {
 public:
  // Finger 0's or 1's record. The firmware thread reads it while it dispatches a touch message;
  // elsewhere it is read and written with the lock held.
  TFinger& Finger(long index) { return MouseData[index]; }
  std::span<TFinger, 2> Fingers() { return MouseData; }

  // The records' lock: the firmware's dispatch of a report waits for it, the timer steps try it
  // once. Hold keeps it for the life of the lock it returns.
  bool TryLock() { return gestureLock.try_lock(); }
  void Unlock() { gestureLock.unlock(); }
  [[nodiscard]] std::unique_lock<std::mutex> Hold() { return std::unique_lock<std::mutex>(gestureLock); }

  // Arms the timer for ms with the step, or stops it (0 ms); the lock is held.
  void ArmTimer(unsigned ms, THWTimerCB step);
  void StopTimer();
  // Puts another source in the hardware timer's place; null restores the hardware timer.
  void SetTimerSource(TGestureTimerSource source) { timerSource.store(source); }

 private:
  TFinger MouseData[2] = {};
  std::mutex gestureLock;
  long gestureTimer = -1;  // handle of the long-press and flick steps' timer; -1 before first use
  std::atomic<TGestureTimerSource> timerSource{nullptr};
};

// The one gesture recogniser.
CGestureRecognizer& GestureRecognizer();

// Milliseconds from the touch-down after which a still finger makes a long press.
inline constexpr unsigned kLongPressDelay = 750;
// Milliseconds between flick steps.
inline constexpr unsigned kFlickPeriod = 60;

// One finger report, on the firmware thread: x kFingerLifted means the finger was lifted.
// finger is 0 or 1 (others are ignored); time is the host's millisecond clock; notify goes to the
// queue's Post.
void MouseEvent(long x, long y, long finger, long time, void (*notify)(CEvent*));

// The finger index that marks a finger report as the host's scroll wheel, and the drag step of a
// wheel's quick drag.
inline constexpr unsigned char kWheelFinger = 16;

// The host's scroll wheel, on the firmware thread: one quick drag of finger 0 by (dx, dy) for the
// key target, from (x, y) of the screen; nothing while a finger is down.
void WheelDrag(long x, long y, long dx, long dy);

// Direction of a vector in 32 steps per turn (0 right, 7 up, 16 left, 25 down; the steps are not
// of equal angle); -1 for (0, 0).
long AngleFromXY(long dx, long dy);
// The length of a vector rounded up.
long MouseDistance(long dx, long dy);

// Whether finger 0 or 1 is down, read under the recogniser's lock, for readers outside the dispatch of a
// report (the recogniser's timer steps write the records on another thread).
bool FingerInProgress(long finger);

// A dying window: every finger it is the target of loses its target and becomes idle.
void ForgetTouchTarget(Cwindow* window);
// The screen goes: both fingers become idle with no target and the recogniser's step stops, so
// that a finger left down on it (on a window that outlives it) takes no touch of the next screen.
void ForgetAllFingers();
