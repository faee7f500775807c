// The communication thread: the USB device scan and the IO manager's periodic work (ioupkeep) every 200 ms, from
// start-up until the program ends. The desktop program has no USB run loop of its own, so the thread is a plain timed
// loop that the shutdown stops and joins.
#pragma once

#include <condition_variable>
#include <mutex>

class CThread;

// The communication thread's periodic function: the USB device scan (every 2000 ms) and the IO
// manager's UpKeep.
void ioupkeep();

class CCommunicationThread {
 public:
  static constexpr unsigned kPeriodMs = 200;

  // Starts the thread; the first ioupkeep runs at once.
  CCommunicationThread();
  // Stops the thread (noticed at once) and joins it.
  ~CCommunicationThread();
  CCommunicationThread(const CCommunicationThread&) = delete;
  CCommunicationThread& operator=(const CCommunicationThread&) = delete;

  void Stop();

 private:
  static void Body(void* self);

  std::mutex lock;
  std::condition_variable wake;
  bool stop = false;
  CThread* thread = nullptr;
};
