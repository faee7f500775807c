// The log stream is set for the context and for context-free output, and withdrawn on every path
// out, so that no engine output outlives the stream it was routed into. While the engine runs, a
// watcher turns the calculator's ON key into the engine's stop flag, which is all the engine
// heeds.
#include "cas/log_eval.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "runtime/calc_services.h"

namespace giac {

owstream::owstream(widgetbuf *buf) : std::ostream(buf), buf_(buf) {}

owstream::~owstream() { delete buf_; }

namespace {

class RoutedLog {
 public:
  RoutedLog(std::ostream *stream, context *ctx) : ctx_(ctx) {
    logptr(stream, ctx);
    logptr(stream, nullptr);
  }
  ~RoutedLog() {
    logptr(nullptr, ctx_);
    logptr(nullptr, nullptr);
  }
  RoutedLog(const RoutedLog &) = delete;
  RoutedLog &operator=(const RoutedLog &) = delete;

 private:
  context *ctx_;
};

// Sets the engine's stop flag when the ON key goes down, checking every 10 ms, for its lifetime.
class OnKeyWatch {
 public:
  OnKeyWatch() : thread_([this] { Run(); }) {}
  ~OnKeyWatch() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  OnKeyWatch(const OnKeyWatch &) = delete;
  OnKeyWatch &operator=(const OnKeyWatch &) = delete;

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::milliseconds(10), [this] { return done_; })) {
      if ((CalcEvalState.keyDownMask.load() & CalcOnKeyBit) != 0) ctrl_c = interrupted = true;
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread thread_;
};

}  // namespace

gen log_protecteval(const gen &g, int level, context *ctx) {
  owstream stream(new widgetbuf(CasTerminal, 0));
  gen result;
  {
    RoutedLog routed(&stream, ctx);
    ctrl_c = interrupted = false;
    try {
      OnKeyWatch watch;
      result = protecteval(g, level, ctx);
    } catch (const std::exception &e) {
      result = zqcas::ErrorValue(e.what());
    }
    stream.buffer()->finish();
  }
  return result;
}

}  // namespace giac
