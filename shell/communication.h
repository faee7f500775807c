// The communication thread: the USB device scan and the IO manager's timed work (ioupkeep), from
// start-up until the program ends. The desktop program has no USB run loop of its own, so the thread
// is a plain loop that the shutdown stops and joins. It runs the work when it comes due and waits
// for the next due time; with nothing due (no device of the transport table attached, the network
// off, no endpoint asleep, no large file on its way) it waits without a timeout until the IO manager
// wakes it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>

class CThread;

// The communication thread's work at the time now: the USB device scan (every 2000 ms while a
// device of the table is attached, else when the host's devices change) and the IO manager's
// UpKeep.
void ioupkeep(uint32_t now);
// How many milliseconds from now that work is next due (0: at once); none while nothing is due.
std::optional<uint32_t> ioupkeepdue(uint32_t now);

class CCommunicationThread {
 public:
  // Starts the thread and the watch of the host's devices; the first ioupkeep runs at once.
  CCommunicationThread();
  // Stops the thread (noticed at once) and joins it.
  ~CCommunicationThread();
  CCommunicationThread(const CCommunicationThread&) = delete;
  CCommunicationThread& operator=(const CCommunicationThread&) = delete;

  void Stop();

 private:
  static void Body(void* self);
  // The IO manager's waker: work came due earlier than the thread waits for.
  static void Wake(void* self);

  std::mutex lock;
  std::condition_variable wake;
  bool stop = false;
  bool woken = false;
  CThread* thread = nullptr;
};
