// The firmware's one lock kind and its wake-up: the standard mutex (recursive where the holder
// may enter again) and an event, a condition variable paired with its mutex, which the timer
// thread and the message queue sleep on. Waits with a deadline run on the steady clock, so a
// change of the wall clock neither ends nor stretches them.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

struct TEvent {
  std::condition_variable condition;
  std::mutex mutex;
};

using TEventDeadline = std::chrono::steady_clock::time_point;

// The moment milliseconds from now, as the timed waits on an event's condition variable take it.
inline TEventDeadline EventDeadline(unsigned int milliseconds) {
  return std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
}

// Waits on event's condition with its mutex already held by the caller (who keeps holding it
// after), until notified or the deadline passes; true when the deadline passed.
bool WaitHeldEventUntil(TEvent& event, TEventDeadline deadline);
// The same without a deadline.
void WaitHeldEvent(TEvent& event);
