#include "runtime/thread.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>

#include "runtime/thread_event.h"

// Shared by the thread object and the running thread; the last of the two to let go frees it.
struct TThreadState {
  void (*function)(void*);
  void* argument;
  pthread_t thread;
  TEvent finished;  // signalled when running turns false
  bool running;     // guarded by finished.mutex
  int holders;      // guarded by finished.mutex
};

namespace {

constexpr unsigned int kJoinWaitMs = 1000;

void Release(TThreadState* state) {
  pthread_mutex_lock(&state->finished.mutex);
  bool last = --state->holders == 0;
  pthread_mutex_unlock(&state->finished.mutex);
  if (!last) return;
  DestroyEvent(&state->finished);
  std::free(state);
}

void* Run(void* context) {
  TThreadState* state = static_cast<TThreadState*>(context);
  state->function(state->argument);
  pthread_mutex_lock(&state->finished.mutex);
  state->running = false;
  pthread_cond_broadcast(&state->finished.condition);
  pthread_mutex_unlock(&state->finished.mutex);
  Release(state);
  return nullptr;
}

// True when the function returned within the time limit.
bool WaitUntilFinished(TThreadState* state, unsigned int milliseconds) {
  timespec deadline = EventDeadline(milliseconds);
  pthread_mutex_lock(&state->finished.mutex);
  while (state->running)
    if (pthread_cond_timedwait(&state->finished.condition, &state->finished.mutex, &deadline) == ETIMEDOUT) break;
  bool finished = !state->running;
  pthread_mutex_unlock(&state->finished.mutex);
  return finished;
}

}  // namespace

CThread::CThread(void (*function)(void*), void* argument) : state(nullptr) {
  if (!function) return;
  TThreadState* created = static_cast<TThreadState*>(std::calloc(1, sizeof(TThreadState)));
  if (!created) return;
  created->function = function;
  created->argument = argument;
  created->running = true;
  created->holders = 2;
  InitEvent(&created->finished);
  // Default attributes: the new thread inherits the creating thread's scheduling.
  if (pthread_create(&created->thread, nullptr, Run, created) != 0) {
    DestroyEvent(&created->finished);
    std::free(created);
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
