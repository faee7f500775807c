// Events: a condition variable with its mutex, the waking mechanism of the timer thread and of
// the link code's threads.
#pragma once

#include <pthread.h>

#include <ctime>

// The condition variable immediately followed by its mutex; the link code lays out its own events
// the same way. The condition variable times its waits on the monotonic clock.
struct TEvent {
  pthread_cond_t condition;
  pthread_mutex_t mutex;
};

// Initialises the condition variable, then the mutex.
void InitEvent(TEvent* event);

// Destroys the condition variable, then the mutex. A null event is ignored.
void DestroyEvent(TEvent* event);

// The moment milliseconds from now on the monotonic clock, as the timed waits on an event's
// condition variable take it.
timespec EventDeadline(unsigned int milliseconds);
