// The message queue's dispatch pass on the firmware thread.
#include "ui/events/event_host.h"
#include "ui/events/gestures.h"
#include "ui/events/message_queue.h"
#include "ui/windows/window.h"

namespace {

unsigned long IndicatorState() { return EventHost.calcState ? EventHost.calcState() & kStateIndicatorBits : 0; }

Cwindow* KeyTargetOrDesktop() {
  Cwindow* target = EventHost.keyTarget ? EventHost.keyTarget() : nullptr;
  return target ? target : EventHost.desktop;
}

}  // namespace

void CMessageQueue::Dispatch(TMessage& message, TFallback fallback, bool& handled) {
  if (message.event.type == msgFinger) {
    DispatchFinger(message.event.mouse, fallback, handled);
    return;
  }
  if (IsMouseType(message.event.type) && TakenByProgram(message.event.mouse)) return;
  while (message.event.type != msgErased) {
    if (!message.target) message.target = KeyTargetOrDesktop();
    Cwindow* target = message.target;
    if (!target) return;  // no window exists to take it

    bool consumed = false;
    if (!(target->flags & Cwindow::kBypassPreDispatch) && preDispatchHook) consumed = preDispatchHook(&message);
    if (!consumed) {
      if (message.event.type == msgErased) return;
      Cwindow* capture = ActiveCapture();
      if (IsMouseType(message.event.type) && capture) {
        consumed = capture->MouseEvent(&message.event.mouse, true);
        if (!consumed && message.event.type == msgErased) return;
      }
    }
    if (!consumed) consumed = target->ProcessMessage(&message);
    if (consumed) {
      handled = true;
      return;
    }
    if (!fallback || !fallback(&message, handled)) return;
  }
}

void CMessageQueue::DispatchFinger(const TMouseEvent& report, TFallback fallback, bool& handled) {
  const bool finger = report.finger < 2;
  const unsigned bit = finger ? 1u << report.finger : 0;
  // A new press starts a touch of the windows' own.
  if (finger && report.x != kFingerLifted && !FingerInProgress(report.finger)) programTouches &= ~bit;
  TFingerMessages made;
  TFingerMessages* outerMade = fingerMessages;
  fingerMessages = &made;
  if (report.finger == kWheelFinger)
    WheelDrag(report.x, report.y, report.extraX, report.extraY);
  else
    MouseEvent(report.x, report.y, report.finger, report.extraX, nullptr);
  fingerMessages = outerMade;
  // All on the dispatch stack at once, so that a window dying under the first erases the rest.
  TDispatchFrame frames[TFingerMessages::kMost];
  TDispatchFrame* const outer = dispatchTop;
  for (long i = made.count - 1; i >= 0; --i) {
    frames[i].message = made.messages[i];
    frames[i].outer = dispatchTop;
    dispatchTop = &frames[i];
  }
  for (long i = 0; i < made.count; ++i) Dispatch(frames[i].message, fallback, handled);
  dispatchTop = outer;
  // The lift ends the program's touch; its messages went nowhere.
  if (finger && report.x == kFingerLifted) programTouches &= ~bit;
}

bool CMessageQueue::RecogniseFinger(const TMouseEvent& report, TMessage* first) {
  TFingerMessages made;
  TFingerMessages* outerMade = fingerMessages;
  fingerMessages = &made;
  if (report.finger == kWheelFinger)
    WheelDrag(report.x, report.y, report.extraX, report.extraY);
  else
    MouseEvent(report.x, report.y, report.finger, report.extraX, nullptr);
  fingerMessages = outerMade;
  // Read for a running program: the touch is the program's to its end.
  if (report.finger < 2) programTouches |= 1u << report.finger;
  if (first == nullptr || made.count == 0) return false;
  *first = made.messages[0];
  for (long i = 1; i < made.count; ++i)
    Append(made.messages[i].target, made.messages[i].event, true, kNoRoomWait, nullptr);
  return true;
}

void CMessageQueue::RecogniseFingers() {
  for (;;) {
    TMouseEvent report{};
    bool found = false;
    Lock(true);
    for (long i = readIndex; i != writeIndex && !found; i = (i + 1) % kSlots)
      if (slots[i].event.type == msgFinger) {
        report = slots[i].event.mouse;
        slots[i].event.type = msgErased;
        found = true;
      }
    Unlock();
    if (!found) return;
    RecogniseFinger(report, nullptr);
  }
}

bool CMessageQueue::ProcessMessages(TFallback fallback, const std::atomic<bool>* endWhenSet) {
  bool handled = false;
  unsigned long stateBefore = IndicatorState();
  Cwindow* desktop = EventHost.desktop;
  bool redrawBefore = desktop && !desktop->NothingToRedraw();
  bool leftRedraw = false;
  bool dispatched = false;

  // The messages queued when the batch starts: those that arrive meanwhile wait for the next
  // pass, so that a steady stream of them (touch moves, a host waiting for each answer) never
  // keeps the loop from its timers and its drawing.
  Lock(true);
  NoteReaderLocked();
  long budget = PendingLocked();
  Unlock();
  for (; budget > 0; --budget) {
    TDispatchFrame frame;
    Lock(true);
    bool pending = PendingLocked() > 0;
    if (pending) TakeOldestLocked(&frame.message);
    Unlock();
    if (!pending) break;
    dispatched = true;

    // A text owned at pick-up is freed after dispatch even when a dying window erased it.
    TEventRecord pickedUp = frame.message.event;
    frame.outer = dispatchTop;
    dispatchTop = &frame;
    if (desktop) desktop->SetNothingToRedraw(false);
    Dispatch(frame.message, fallback, handled);
    dispatchTop = frame.outer;
    if (frame.message.event.type == msgErased)
      ReleaseOwnedText(pickedUp);
    else
      ReleaseOwnedText(frame.message.event);
    if (desktop && !desktop->NothingToRedraw()) leftRedraw = true;
    if (endWhenSet != nullptr && endWhenSet->load()) break;
  }

  bool stateChanged = IndicatorState() != stateBefore;
  if (!dispatched) return false;
  // A redraw asked for before this pass stays asked for.
  if (desktop) {
    if (leftRedraw || stateChanged || redrawBefore)
      desktop->SetNothingToRedraw(false);
    else
      desktop->SetNothingToRedraw(true);
  }
  return handled || leftRedraw || stateChanged;
}
