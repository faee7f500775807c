// The engine evaluates recursively up to its recursion level and then hands over to a
// non-recursive evaluator, which spins on runaway recursion without heeding the stop flag and never
// returns on some program forms. While the calculator evaluates, the recursion level is lifted and
// the engine's stack guard is armed with the stack this thread has left less a reserve, so deep
// recursion runs as far as the stack allows and runaway recursion ends with the engine's own error;
// the non-recursive evaluator is refused there. The engine's numeric evaluation heeds neither the
// level nor the guard: an entry whose value recalls its own definition (an app's variable defined
// through itself) recursed until the stack ran out, so there it ends with the same error once the
// stack is down to the reserve. Outside the calculator's evaluations the engine's level, guard
// setting, non-recursive evaluator and numeric evaluation are its own.
#include "cas/engine_depth.h"

#include <pthread.h>

#include <cstdint>

#include "cas/bridge.h"
#include "cas/value/engine_definition.h"

namespace {

// The recursion level while the calculator evaluates: beyond any depth the stack holds.
constexpr int kLiftedRecursionLevel = 1 << 20;
// Stack kept back from the engine's guard: for the frames between two of its checks, the
// calculator's own evaluation inside the store-and-recall hook, and the unwinding of the error.
constexpr uintptr_t kStackReserve = 1u << 20;

thread_local int scopes = 0;
thread_local int engineLevel = 0;

// The lowest address of this thread's stack, or 0 when the system does not tell.
uintptr_t StackLimit() {
  static thread_local uintptr_t limit = [] {
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) return uintptr_t(0);
    void *low = nullptr;
    size_t size = 0;
    const int got = pthread_attr_getstack(&attr, &low, &size);
    pthread_attr_destroy(&attr);
    return got == 0 ? reinterpret_cast<uintptr_t>(low) : uintptr_t(0);
  }();
  return limit;
}

// The stack the engine may use from here: what is left above the reserve, at least one byte so
// that the guard stays armed.
// Whether this thread's stack is down to the reserve.
bool StackExhausted() {
  const uintptr_t limit = StackLimit();
  const auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  return limit != 0 && here <= limit + kStackReserve;
}

size_t Headroom() {
  const uintptr_t limit = StackLimit();
  const auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  if (limit == 0 || here <= limit + kStackReserve) return 1;
  return here - limit - kStackReserve;
}

}  // namespace

namespace zqcas {

EngineDepthScope::EngineDepthScope() {
  if (scopes++ == 0) {
    engineLevel = giac::MAX_RECURSION_LEVEL;
    giac::MAX_RECURSION_LEVEL = kLiftedRecursionLevel;
  }
  giac::stack_check_init(Headroom());
}

EngineDepthScope::~EngineDepthScope() {
  if (--scopes != 0) return;
  giac::MAX_RECURSION_LEVEL = engineLevel;
  giac::stack_check_init(0);
}

}  // namespace zqcas

namespace giac {

__attribute__((visibility("default"))) gen nr_eval(const gen &g, int level, const context *ctx) {
  if (scopes > 0) return gensizeerr("Recursion too deep");
  using TNonRecursiveEval = gen (*)(const gen &, int, const context *);
  static const auto engine = EngineDefinition<TNonRecursiveEval>("_ZN4giac7nr_evalERKNS_3genEiPKNS_7contextE");
  return engine(g, level, ctx);
}

// symbolic::evalf(int, const context *) const, declared as a free function under the member's
// name (the object comes first, as the member's hidden argument does).
gen SymbolicEvalf(const symbolic *self, int level,
                  const context *ctx) __asm__("_ZNK4giac8symbolic5evalfEiPKNS_7contextE");

__attribute__((visibility("default"))) gen SymbolicEvalf(const symbolic *self, int level, const context *ctx) {
  if (scopes > 0 && StackExhausted()) return gensizeerr("Recursion too deep");
  using TSymbolicEvalf = gen (*)(const symbolic *, int, const context *);
  static const auto engine = EngineDefinition<TSymbolicEvalf>("_ZNK4giac8symbolic5evalfEiPKNS_7contextE");
  return engine(self, level, ctx);
}

}  // namespace giac
