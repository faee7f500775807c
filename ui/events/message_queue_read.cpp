// The message queue on the firmware side: looking, taking, waiting and erasing.
#include <cstdlib>

#include "runtime/clock.h"
#include "ui/events/event_host.h"
#include "ui/events/gestures.h"
#include "ui/events/message_queue.h"

TMessage* CMessageQueue::Peek(long n) {
  Lock(true);
  TMessage* message = n >= 0 && n < PendingLocked() ? &slots[(readIndex + n) % kSlots] : nullptr;
  Unlock();
  return message;
}

void CMessageQueue::TakeOldestLocked(TMessage* out) {
  *out = slots[readIndex];
  readIndex = (readIndex + 1) % kSlots;
  wakeUp.condition.notify_all();  // a poster may wait for the room
}

bool CMessageQueue::Get(TMessage* out) {
  Lock(true);
  bool taken = PendingLocked() > 0;
  TMessage message;
  if (taken) TakeOldestLocked(&message);
  Unlock();
  if (!taken) return false;
  if (out)
    *out = message;
  else
    ReleaseOwnedText(message.event);
  return true;
}

bool CMessageQueue::SleepUntilPosted(unsigned ms, unsigned long seen) {
  std::atomic<unsigned char>* idle = EventHost.idleByte;
  // What was drawn since the last draw pass (the cursor's blink, drawing commands) is presented
  // before the stale bit tells the host to copy it.
  if (EventHost.presentScreen) EventHost.presentScreen();
  if (idle) idle->fetch_or(kIdleWaiting | kIdleScreenStale);
  if (EventHost.wentIdle) EventHost.wentIdle();
  bool result;
  Lock(true);
  if (posted != seen) {
    result = false;
  } else if (ms == 0xFFFFFFFFu) {
    WaitHeldEvent(wakeUp);
    result = true;
  } else {
    result = WaitHeldEventUntil(wakeUp, EventDeadline(ms));
  }
  const bool postedMeanwhile = posted != seen;
  Unlock();
  if (idle) idle->fetch_and(static_cast<unsigned char>(~kIdleWaiting));
  if (EventHost.waitEnded) EventHost.waitEnded(postedMeanwhile);
  return result;
}

bool CMessageQueue::Wait(unsigned ms) {
  Lock(true);
  NoteReaderLocked();
  bool pending = PendingLocked() > 0;
  unsigned long seen = posted;
  Unlock();
  if (pending) return false;
  if (ms == 0) return true;
  return SleepUntilPosted(ms, seen);
}

bool CMessageQueue::IsThereAKeyInTheQueue(unsigned ms, TMessage& out, bool touchToo, bool dropOthers) {
  uint32_t start = KeldaGetNow();
  for (;;) {
    Lock(true);
    long found = -1;
    bool finger = false;
    for (long n = 0; n < PendingLocked() && found < 0; ++n) {
      TMessageType type = slots[(readIndex + n) % kSlots].event.type;
      if (type == msgKey || (touchToo && IsMouseType(type))) found = n;
      if (type == msgFinger) {
        found = n;
        finger = true;
      }
    }
    if (finger) {
      // The report and the entries before it come out; the report goes through the recogniser.
      for (long n = 0; n < found; ++n) {
        TakeOldestLocked(&out);
        ReleaseOwnedText(out.event);
      }
      TMessage report;
      TakeOldestLocked(&report);
      Unlock();
      if (RecogniseFinger(report.event.mouse, touchToo ? &out : nullptr)) return true;
      continue;
    }
    long take = found >= 0 ? found + 1 : dropOthers ? PendingLocked() : 0;
    for (long n = 0; n < take; ++n) {
      TakeOldestLocked(&out);
      ReleaseOwnedText(out.event);  // a text taken out here is never inserted
    }
    unsigned long seen = posted;
    Unlock();
    if (found >= 0) return true;
    if (ms == 0) return false;

    // Messages left pending are no keys: sleep until a new one is posted.
    SleepUntilPosted(ms, seen);
    uint32_t now = KeldaGetNow();
    uint32_t elapsed = now - start;
    if (elapsed >= ms) return false;
    ms -= elapsed;
    start = now;
  }
}

void CMessageQueue::ClearQueue() {
  Lock(true);
  for (long i = readIndex; i != writeIndex; i = (i + 1) % kSlots) ReleaseOwnedText(slots[i].event);
  for (TMessage& slot : slots) slot.event.type = msgErased;
  writeIndex = 0;
  readIndex = 0;
  wakeUp.condition.notify_all();
  Unlock();
}

void CMessageQueue::EraseKeyMessage(long code) {
  Lock(true);
  for (TMessage& slot : slots)
    if (slot.event.type == msgKey && slot.event.key.key == code) slot.event.type = msgErased;
  Unlock();
}

void CMessageQueue::RemoveTargets(Cwindow* window) {
  // The touches first: once their target is cleared no touch message for the window can be
  // posted any more, and the ones posted before are erased below.
  ForgetTouchTarget(window);
  Lock(true);
  for (long i = readIndex; i != writeIndex; i = (i + 1) % kSlots)
    if (slots[i].event.type != msgErased && slots[i].target == window) {
      ReleaseOwnedText(slots[i].event);
      slots[i].event.type = msgErased;
    }
  Unlock();
  for (TDispatchFrame* frame = dispatchTop; frame; frame = frame->outer)
    if (frame->message.target == window) frame->message.event.type = msgErased;
}

bool CMessageQueue::PushCapture(Cwindow* window) {
  if (captureCount == captureCapacity) {
    long capacity = captureCapacity ? 2 * captureCapacity : 4;
    void* grown = std::realloc(captureStack, capacity * sizeof(Cwindow*));
    if (!grown) return false;
    captureStack = static_cast<Cwindow**>(grown);
    captureCapacity = capacity;
  }
  captureStack[captureCount++] = window;
  return true;
}

void CMessageQueue::RemoveCapture(Cwindow* window) {
  long kept = 0;
  for (long i = 0; i < captureCount; ++i)
    if (captureStack[i] != window) captureStack[kept++] = captureStack[i];
  captureCount = kept;
}
