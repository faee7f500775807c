// The message queue: construction, the lock and posting.
#include <cstdlib>

#include "runtime/platform_trace.h"
#include "ui/events/gestures.h"
#include "ui/events/message_queue.h"

CMessageQueue* MessageQueue = nullptr;

CMessageQueue::CMessageQueue()
    : preDispatchHook(nullptr),
      roomWait(kRoomWait),
      roomWaiters(0),
      slots{},
      writeIndex(0),
      readIndex(0),
      posted(0),
      dispatchTop(nullptr),
      captureStack(nullptr),
      captureCount(0),
      captureCapacity(0),
      reader() {}

// Takes no lock, so no other thread may still be using the queue. The capture stack is released
// with free, so it must come from malloc or realloc.
CMessageQueue::~CMessageQueue() {
  for (long i = readIndex; i != writeIndex; i = (i + 1) % kSlots) ReleaseOwnedText(slots[i].event);
  std::free(captureStack);
}

// Clearing the bit and the pointer makes a second call on the same record do nothing. Records are
// copied by value, so only one of the copies may be released.
void ReleaseOwnedText(TEventRecord& record) {
  if (record.type != msgText || !(record.text.ownership & kTextOwned)) return;
  std::free(record.text.text);
  record.text.text = nullptr;
  record.text.ownership &= static_cast<unsigned char>(~kTextOwned);
}

bool CMessageQueue::Lock(bool wait) {
  if (!wait) return wakeUp.mutex.try_lock();
  wakeUp.mutex.lock();
  return true;
}

void CMessageQueue::Unlock() { wakeUp.mutex.unlock(); }

// Until a reader is noted, the stored id equals no running thread, so every poster counts as a
// host thread.
bool CMessageQueue::OnReaderThreadLocked() const { return reader == std::this_thread::get_id(); }

void CMessageQueue::NoteReaderLocked() { reader = std::this_thread::get_id(); }

bool CMessageQueue::WaitForRoomLocked() {
  const TEventDeadline deadline = EventDeadline(roomWait);
  ++roomWaiters;
  wakeUp.condition.notify_all();  // whoever watches the waiters sees this one
  while (FullLocked())
    if (WaitHeldEventUntil(wakeUp, deadline)) break;
  --roomWaiters;
  // Asks the ring again instead of going by the timeout, so room that appears right at the
  // deadline still counts.
  return !FullLocked();
}

bool CMessageQueue::Append(Cwindow* target, const TEventRecord& record, bool wait, TAppend how, TNotify notify) {
  if (!Lock(wait)) return false;
  // The thread test comes first because fingerMessages belongs to the firmware thread and others
  // must not read it; reading reader needs the lock.
  if (OnReaderThreadLocked() && fingerMessages != nullptr) {
    // A touch made by the finger report being dispatched: it goes right after the report.
    Unlock();
    if (fingerMessages->count == TFingerMessages::kMost) return false;
    TMessage& made = fingerMessages->messages[fingerMessages->count++];
    made.target = target;
    made.event = record;
    return true;
  }
  // An erased entry keeps its slot, so erasing makes no room and the new message still needs a
  // free one.
  if (how == kReplaceSame)
    for (long i = readIndex; i != writeIndex; i = (i + 1) % kSlots)
      if (slots[i].target == target && slots[i].event.type == record.type) {
        ReleaseOwnedText(slots[i].event);
        slots[i].event.type = msgErased;
      }
  // Runs before the test for a full ring, so a key that is already pending succeeds even when
  // nothing more would fit.
  if (how == kUnlessPending)
    for (long i = readIndex; i != writeIndex; i = (i + 1) % kSlots)
      if (slots[i].target == target && slots[i].event.type == msgKey && slots[i].event.key.key == record.key.key) {
        Unlock();
        return true;
      }
  bool mayWaitForRoom = how == kMayWaitForRoom || how == kUnlessPending;
  // The firmware thread does not wait here: it is the one that takes messages out, so it would
  // only sleep through roomWait.
  if (FullLocked() && wait && mayWaitForRoom && !OnReaderThreadLocked() && !WaitForRoomLocked()) {
    Unlock();
    mytrace("The message queue stayed full: a key or text message was dropped");
    return false;
  }
  // One slot stays empty to tell a full ring from an empty one: readIndex 3 and writeIndex 2 give
  // (2 - 3 + 8) % 8 = 7 pending, which is full. Touches, type-only messages and posts with wait
  // false are refused here without waiting for room.
  if (FullLocked()) {
    Unlock();
    return false;
  }
  TMessage& slot = slots[writeIndex];
  slot.target = target;
  slot.event = record;
  slot.keyText = {};  // made at dispatch, from the state the key meets there
  writeIndex = (writeIndex + 1) % kSlots;
  ++posted;
  // One condition serves the firmware thread and the posters waiting for room: wake them all.
  if (!notify) wakeUp.condition.notify_all();
  Unlock();
  // Called after the unlock, so that the function can take the queue's lock itself.
  if (notify) notify(&wakeUp);
  return true;
}

bool CMessageQueue::Post(Cwindow* target, const TKeyEvent* event, bool wait, TNotify notify) {
  if (!event) return false;
  TEventRecord record{};
  record.key = *event;
  record.key.type = msgKey;
  return Append(target, record, wait, kMayWaitForRoom, notify);
}

bool CMessageQueue::Post(Cwindow* target, const TMouseEvent* event, bool wait, TNotify notify) {
  if (!event || !IsMouseType(event->type)) return false;
  TEventRecord record{};
  record.mouse = *event;
  return Append(target, record, wait, kNoRoomWait, notify);
}

bool CMessageQueue::PostWheel(long x, long y, long dx, long dy) {
  TEventRecord record{};
  // The fourth and fifth fields carry the distance here, while PostFinger puts the time in the
  // fourth; kWheelFinger tells the two apart.
  record.mouse = TMouseEvent{msgFinger, x, y, dx, dy, kWheelFinger, nullptr};
  return Append(nullptr, record, true, kNoRoomWait, nullptr);
}

bool CMessageQueue::PostFinger(long x, long y, long finger, long time) {
  TEventRecord record{};
  record.mouse = TMouseEvent{msgFinger, x, y, time, 0, static_cast<unsigned char>(finger), nullptr};
  // A lifted finger lost to a full ring would stay down: the lift waits for room like a key.
  return Append(nullptr, record, true, x == kFingerLifted ? kMayWaitForRoom : kNoRoomWait, nullptr);
}

bool CMessageQueue::Post(Cwindow* target, const TTextEvent* event, bool wait) {
  if (!event) return false;
  TEventRecord record{};
  record.text = *event;
  record.text.type = msgText;
  if (Append(target, record, wait, kMayWaitForRoom, nullptr)) return true;
  // The copy holds the caller's own pointer, so after a refused post an owned text is gone and the
  // caller must not touch or free it. After a successful one the entry in the ring owns it.
  ReleaseOwnedText(record);
  return false;
}

bool CMessageQueue::Post(Cwindow* target, TMessageType type, bool wait) {
  if (type == msgErased) return false;
  TEventRecord record{};
  record.type = type;
  return Append(target, record, wait, kReplaceSame, nullptr);
}

bool CMessageQueue::PostOnce(const TKeyEvent* event) {
  if (!event) return false;
  TEventRecord record{};
  record.key = *event;
  record.key.type = msgKey;
  return Append(nullptr, record, true, kUnlessPending, nullptr);
}

bool CMessageQueue::IsMotionPending() {
  Lock(true);
  bool pending = false;
  for (long i = readIndex; i != writeIndex && !pending; i = (i + 1) % kSlots) {
    TMessageType type = slots[i].event.type;
    // A wheel report counts as motion too, unless its x equals kFingerLifted; erased entries match
    // none of these types.
    pending = type == msgTouchMove || type == msgDrag || type == msgPinch || type == msgRotate ||
              (type == msgFinger && slots[i].event.mouse.x != kFingerLifted);
  }
  Unlock();
  return pending;
}
