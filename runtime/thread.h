// Firmware threads: a thread object that runs a plain function with one argument.
#pragma once

// Thread priorities, from idle to time-critical.
enum ThreadPriority {
  kThreadIdle = 0,
  kThreadLowest = 1,
  kThreadLow = 2,
  kThreadNormal = 3,
  kThreadHigh = 4,
  kThreadHighest = 5,
  kThreadTimeCritical = 6,
};

struct TThreadState;

// Runs function(argument) on a new thread from construction until the function returns.
//
// Stopping is cooperative: the owner tells its function to return (the transports set their own
// stop flags) before it destroys the thread object. The destructor waits up to one second for the
// function to return and then joins the thread. A function still running after that second is
// abandoned, never killed, since it may hold a lock: the thread finishes on its own and frees its
// bookkeeping when the function returns.
class CThread {
 public:
  CThread(void (*function)(void*), void* argument);
  ~CThread();
  CThread(const CThread&) = delete;
  CThread& operator=(const CThread&) = delete;

  // Accepts a priority of 0 to 6 (see ThreadPriority).
  void SetPriority(ThreadPriority priority);

  // Takes the thread object out of the slot in one atomic step, leaving null, and destroys it.
  // False when the slot was already null; two threads racing on one slot never both destroy it.
  static bool Delete(CThread** slot);

 private:
  TThreadState* state;  // null when the thread could not be started
};
