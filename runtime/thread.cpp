#include "runtime/thread.h"

#include <pthread.h>

#include <atomic>
#include <new>

#include "runtime/thread_event.h"

// Shared by the thread object and the running thread; the last of the two to let go frees it.
struct TThreadState {
  void (*function)(void*);
  void* argument;
  pthread_t thread;
  TEvent finished;      // signalled when running turns false
  bool running = true;  // guarded by finished.mutex
  int holders = 2;      // guarded by finished.mutex
};

namespace {

constexpr unsigned int kJoinWaitMs = 1000;

void Release(TThreadState* state) {
  bool last;
  {
    std::lock_guard<std::mutex> held(state->finished.mutex);
    last = --state->holders == 0;
  }
  if (last) delete state;
}

void* Run(void* context) {
  TThreadState* state = static_cast<TThreadState*>(context);
  state->function(state->argument);
  {
    std::lock_guard<std::mutex> held(state->finished.mutex);
    state->running = false;
    state->finished.condition.notify_all();
  }
  Release(state);
  return nullptr;
}

// True when the function returned within the time limit.
bool WaitUntilFinished(TThreadState* state, unsigned int milliseconds) {
  std::unique_lock<std::mutex> held(state->finished.mutex);
  return state->finished.condition.wait_until(held, EventDeadline(milliseconds), [state] { return !state->running; });
}

}  // namespace

CThread::CThread(void (*function)(void*), void* argument) : state(nullptr) {
  if (!function) return;
  TThreadState* created = new (std::nothrow) TThreadState{function, argument, {}, {}};
  if (!created) return;
  // Default attributes: the new thread inherits the creating thread's scheduling.
  if (pthread_create(&created->thread, nullptr, Run, created) != 0) {
    delete created;
    return;
  }
  state = created;
}

CThread::~CThread() {
  if (!state) return;
  // A thread that destroys its own thread object cannot wait for itself.
  bool own = pthread_equal(pthread_self(), state->thread);
  if (!own && WaitUntilFinished(state, kJoinWaitMs))
    pthread_join(state->thread, nullptr);
  else
    pthread_detach(state->thread);
  Release(state);
}

// Linux's default time-sharing scheduler has a single static priority, so the seven levels all
// behave alike there; the call is accepted and has no effect.
void CThread::SetPriority(ThreadPriority) {}

bool CThread::Delete(CThread** slot) {
  if (!slot) return false;
  CThread* taken = std::atomic_ref<CThread*>(*slot).exchange(nullptr, std::memory_order_acq_rel);
  if (!taken) return false;
  delete taken;
  return true;
}
