// Critical sections and the processor-locked exchanges of the firmware's threading interface.
#pragma once

#include <pthread.h>

// A recursive lock: the thread that holds it may enter again, and each enter needs its leave.
// Built on the POSIX recursive mutex, which thread checkers understand.
class CCriticalSection {
 public:
  CCriticalSection();
  ~CCriticalSection();
  CCriticalSection(const CCriticalSection&) = delete;
  CCriticalSection& operator=(const CCriticalSection&) = delete;

  void enter();
  void leave();

 private:
  pthread_mutex_t mutex;
};

// Stores value into *target and returns the previous value, as one atomic step and a full
// barrier. Used as try-locks and hand-over slots between threads.
unsigned int lockedExchange(unsigned int* target, unsigned int value);
void* lockedExchangeP(void** target, void* value);
