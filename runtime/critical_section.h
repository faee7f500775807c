// A recursive lock: the thread that holds it may take it again (code holding it calls code that
// takes it too), and each taking needs its release. It meets the standard lockable requirements,
// so the scoped guards of the standard library hold it.
#pragma once

#include <mutex>

class CCriticalSection {
 public:
  void lock() { mutex.lock(); }
  void unlock() { mutex.unlock(); }

 private:
  std::recursive_mutex mutex;
};
