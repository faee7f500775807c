#include "runtime/thread_event.h"

void InitEvent(TEvent* event) {
  pthread_condattr_t attributes;
  pthread_condattr_init(&attributes);
  pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
  pthread_cond_init(&event->condition, &attributes);
  pthread_condattr_destroy(&attributes);
  pthread_mutex_init(&event->mutex, nullptr);
}

void DestroyEvent(TEvent* event) {
  if (!event) return;
  pthread_cond_destroy(&event->condition);
  pthread_mutex_destroy(&event->mutex);
}

timespec EventDeadline(unsigned int milliseconds) {
  timespec at{};
  clock_gettime(CLOCK_MONOTONIC, &at);
  at.tv_sec += milliseconds / 1000;
  at.tv_nsec += long(milliseconds % 1000) * 1000000L;
  if (at.tv_nsec >= 1000000000L) {
    at.tv_sec += 1;
    at.tv_nsec -= 1000000000L;
  }
  return at;
}
