#include "runtime/thread_event.h"

bool WaitHeldEventUntil(TEvent& event, TEventDeadline deadline) {
  std::unique_lock<std::mutex> held(event.mutex, std::adopt_lock);
  const bool timedOut = event.condition.wait_until(held, deadline) == std::cv_status::timeout;
  held.release();
  return timedOut;
}

void WaitHeldEvent(TEvent& event) {
  std::unique_lock<std::mutex> held(event.mutex, std::adopt_lock);
  event.condition.wait(held);
  held.release();
}
