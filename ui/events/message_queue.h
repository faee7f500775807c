// The message queue: the one channel by which input reaches the firmware.
//
// Host threads post key, text and touch messages; the firmware thread waits on the queue and
// dispatches every pending message to its target window. The queue is a ring of eight entries,
// so at most seven messages are pending. One mutex guards every change of the ring, whoever makes
// it; its condition variable wakes the firmware thread after a post and a host thread waiting for
// room after a message is taken.
//
// Owned texts: a text message whose ownership bit is set hands its malloc'ed text to the queue
// from the moment it is posted, whatever the post returns. The queue frees it after dispatch, or
// when the message is refused, erased, cleared or dropped unread. Get hands it to its caller.
#pragma once

#include <atomic>
#include <climits>
#include <thread>

#include "ui/events/event_records.h"

// The x of a finger report whose finger was lifted.
inline constexpr long kFingerLifted = LONG_MAX;

class CMessageQueue {
 public:
  static constexpr long kSlots = 8;
  // How long a host thread's post of a key or text waits, by default, for room in a full ring.
  static constexpr unsigned kRoomWait = 250;

  using TNotify = void (*)(CEvent*);
  using TFallback = bool (*)(TMessage*, bool& handled);

  CMessageQueue();
  ~CMessageQueue();
  CMessageQueue(const CMessageQueue&) = delete;
  CMessageQueue& operator=(const CMessageQueue&) = delete;

  // Posting, from any thread. With wait false a post gives up when the lock is busy; with wait
  // true it waits for the lock and, for keys and text posted by a thread other than the firmware
  // thread, up to roomWait milliseconds for room in a full ring. False when the message was not
  // queued. A notify function, when given, is called with wakeUp (after the lock is released)
  // instead of the queue waking the firmware thread itself.
  bool Post(Cwindow* target, const TKeyEvent* event, bool wait, TNotify notify);
  // A record whose type is not a touch type (2 to 9) is refused.
  bool Post(Cwindow* target, const TMouseEvent* event, bool wait, TNotify notify);
  bool Post(Cwindow* target, const TTextEvent* event, bool wait);
  // A host's finger report: a screen point, or x kFingerLifted when the finger was lifted. The
  // firmware thread hit-tests it at dispatch (MouseEvent), since the window tree is its own.
  bool PostFinger(long x, long y, long finger, long time);
  // A host's scroll wheel at a screen point: a quick drag by (dx, dy) of the key target.
  bool PostWheel(long x, long y, long dx, long dy);
  // A message that carries only its type (not 0); the rest of the record is zero. Pending messages
  // with the same target and type are erased first, so at most one such message is pending.
  bool Post(Cwindow* target, TMessageType type, bool wait);
  // A key that does its work once however often it is posted (the calculator's wake-up from its
  // other threads): while the same key is pending it is not queued again, so that a stream of
  // them never fills the ring and crowds out the touches, which do not wait for room. True when
  // the key is pending after the call.
  bool PostOnce(const TKeyEvent* event);

  // Reading, on the firmware thread only.
  // The n-th pending entry (0 the oldest, erased entries included); null when n is out of range.
  TMessage* Peek() { return Peek(0); }
  TMessage* Peek(long n);
  // Takes the oldest entry out, copying it into out when out is not null; false when empty.
  bool Get(TMessage* out);
  // Waits for a message: false at once when one is pending, true at once for 0 ms. Otherwise
  // marks the calculator idle and sleeps (0xFFFFFFFF without limit): false when woken, true when
  // the time ran out or after a wait without limit. A wake-up does not promise a message.
  bool Wait(unsigned ms);
  // Takes out the oldest key message (or touch message, with touchToo) together with every entry
  // before it, each copied in turn into out, and returns true; without one, drops every pending
  // entry when dropOthers is set, then waits for more and looks again until ms has passed. A
  // running program reads its input here: the finger reports met on the way pass through the touch
  // recogniser, and the first touch one of them makes counts as a touch message.
  bool IsThereAKeyInTheQueue(unsigned ms, TMessage& out, bool touchToo, bool dropOthers);
  // Passes every pending finger report through the touch recogniser and drops the touches they
  // make: the finger records stay right for a program that reads them (MOUSE) or empties the queue.
  void RecogniseFingers();
  // Dispatches every pending message: the pre-dispatch hook, the capture window for touches, the
  // target's ProcessMessage, then the fallback, which may rewrite the message and ask for another
  // round by returning true. True when a message was consumed, when one left a redraw to do, or
  // when the calculator's indicator state changed. The desktop's nothing-to-redraw flag ends set
  // only when it was set before, every message left it set and the indicator state is unchanged;
  // with nothing pending it stays as it is. With a flag, dispatching ends after the message that
  // set it: the rest stays queued for the loop that goes on (a modal's loop whose window closed
  // leaves the keys typed after it to the entry it returns to).
  bool ProcessMessages(TFallback fallback, const std::atomic<bool>* endWhenSet = nullptr);
  void ClearQueue();
  // Erases every queued key message with this code.
  void EraseKeyMessage(long code);
  // Erases every message for a dying window, queued or being dispatched, and releases the touches
  // that target it.
  void RemoveTargets(Cwindow* window);

  // The capture stack: windows that get every touch message before its target, the last pushed
  // first. A dying window removes itself with RemoveCapture.
  bool PushCapture(Cwindow* window);
  void RemoveCapture(Cwindow* window);
  Cwindow* ActiveCapture() const { return captureCount > 0 ? captureStack[captureCount - 1] : nullptr; }

  // For the touch recogniser, from any thread: whether a move, drag, pinch or rotate, or a finger
  // report other than a lift, is pending.
  bool IsMotionPending();

  // Called with each message before its target, unless the target bypasses it; true consumes it.
  bool (*preDispatchHook)(TMessage*);
  // Milliseconds a host thread's key or text post waits for room (see Post).
  unsigned roomWait;
  // The condition variable and its mutex, which is the queue's lock.
  CEvent wakeUp;
  // Posters waiting for room now; guarded by wakeUp.mutex.
  long roomWaiters;

 private:
  // A message being dispatched, linked from the innermost dispatch outwards.
  struct TDispatchFrame {
    TMessage message;
    TDispatchFrame* outer;
  };
  // The touch messages that one finger report makes (a move makes at most three), dispatched
  // right after it, ahead of whatever the host posted since.
  struct TFingerMessages {
    static constexpr long kMost = 4;
    TMessage messages[kMost];
    long count = 0;
  };

  bool Lock(bool wait);
  void Unlock();
  long PendingLocked() const { return (writeIndex - readIndex + kSlots) % kSlots; }
  bool FullLocked() const { return PendingLocked() == kSlots - 1; }
  bool OnReaderThreadLocked() const;
  void NoteReaderLocked();
  bool WaitForRoomLocked();
  // Marks the calculator idle and sleeps, once, until a message is posted after the count seen
  // (at once when one already was) or ms pass (0xFFFFFFFF: without limit). True when the time
  // ran out or after a wait without limit, false when skipped or woken.
  bool SleepUntilPosted(unsigned ms, unsigned long seen);
  // How a post treats the ring: keys and text may wait for room; a type-only message first
  // erases the pending ones equal to it; a key posted once is not queued beside an equal one.
  enum TAppend { kNoRoomWait, kMayWaitForRoom, kReplaceSame, kUnlessPending };
  bool Append(Cwindow* target, const TEventRecord& record, bool wait, TAppend how, TNotify notify);
  // Takes the oldest entry out into out; the lock is held.
  void TakeOldestLocked(TMessage* out);
  // Passes one message to its window and the fallback; the message is on the dispatch stack.
  void Dispatch(TMessage& message, TFallback fallback, bool& handled);
  // Hit-tests a finger report and dispatches the touch messages it makes.
  void DispatchFinger(const TMouseEvent& report, TFallback fallback, bool& handled);
  // Passes a finger report through the recogniser; with first, the first touch message it makes
  // goes there (true) and the others are queued, else they are dropped.
  bool RecogniseFinger(const TMouseEvent& report, TMessage* first);

  TMessage slots[kSlots];
  long writeIndex;
  long readIndex;
  unsigned long posted;  // messages ever queued, to tell a new one from those already pending
  TDispatchFrame* dispatchTop;
  Cwindow** captureStack;
  long captureCount;
  long captureCapacity;
  std::thread::id reader;  // the firmware thread, once it has waited or dispatched; else no thread
  // While a finger report is hit-tested, where the firmware thread's touch posts go; read and
  // written on the firmware thread only.
  TFingerMessages* fingerMessages = nullptr;
  // The fingers (bit 1 << index) whose touch a running program's read took: what is left of that
  // touch (its lift, tap or long press) was the program's and is never dispatched to the windows,
  // which would replay it to Home once the program has ended. A finger's bit goes when the finger is
  // pressed anew or lifted outside the program's reads. Firmware thread only.
  unsigned programTouches = 0;
  bool TakenByProgram(const TMouseEvent& event) const {
    return event.finger < 2 && (programTouches & (1u << event.finger)) != 0;
  }
};

// Frees the text of a text message that owns it and clears the ownership bit and the pointer.
void ReleaseOwnedText(TEventRecord& record);

extern CMessageQueue* MessageQueue;
