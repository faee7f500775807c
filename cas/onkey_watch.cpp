// The watcher parks on a condition variable when it finds no evaluation running and none begun
// since its last look; an evaluation that begins while it is parked wakes it. The running count and
// the parked mark are sequentially consistent, so either the evaluation sees the mark and wakes the
// watcher, or the watcher sees the count before it parks.
//
// The engine's two stop flags have one owner, the watcher's mutex: the watcher sets them only while
// it holds the mutex and sees an evaluation running, and an evaluation clears them at its start
// and counts itself out at its end under the same mutex. So a press seen during one evaluation
// cannot land after it ended and stop the next one.
#include "cas/onkey_watch.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "cas/bridge.h"
#include "runtime/calc_services.h"

namespace zqcas {

namespace {

constexpr std::chrono::milliseconds kPoll{10};

class OnKeyWatcher {
 public:
  OnKeyWatcher() : thread_([this] { Run(); }) {}
  ~OnKeyWatcher() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  OnKeyWatcher(const OnKeyWatcher &) = delete;
  OnKeyWatcher &operator=(const OnKeyWatcher &) = delete;

  void Begin() {
    std::lock_guard<std::mutex> lock(mutex_);
    giac::ctrl_c = giac::interrupted = false;
    running_.fetch_add(1);
    begun_.fetch_add(1, std::memory_order_relaxed);
    if (parked_.load()) wake_.notify_one();
  }
  void End() {
    std::lock_guard<std::mutex> lock(mutex_);
    running_.fetch_sub(1);
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    unsigned long seen = begun_.load(std::memory_order_relaxed);
    while (!stop_) {
      const unsigned long begun = begun_.load(std::memory_order_relaxed);
      if (running_.load() == 0 && begun == seen) {
        parked_.store(true);
        wake_.wait(lock, [this] { return stop_ || running_.load() != 0; });
        parked_.store(false);
      } else {
        seen = begun;
        wake_.wait_for(lock, kPoll, [this] { return stop_; });
      }
      if (running_.load() != 0 && (CalcEvalState.keyDownMask.load() & CalcOnKeyBit) != 0)
        giac::ctrl_c = giac::interrupted = true;
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::atomic<long> running_{0};
  std::atomic<unsigned long> begun_{0};
  std::atomic<bool> parked_{false};
  std::thread thread_;
};

OnKeyWatcher &Watcher() {
  static OnKeyWatcher watcher;
  return watcher;
}

}  // namespace

OnKeyWatchScope::OnKeyWatchScope() { Watcher().Begin(); }

OnKeyWatchScope::~OnKeyWatchScope() { Watcher().End(); }

}  // namespace zqcas
