// The engine allocates in proportion to the counts it is given, whatever they are: a repetition or
// a sequence of a billion terms, a graph of a billion vertices, a matrix of a billion rows asked
// for gigabytes at once, and the process was killed or the host ran out of memory. No table of
// commands can list every count the engine takes, so the program's own allocation functions count
// what this thread holds while the calculator evaluates, and an allocation past the bound throws
// the error type the engine's own errors have (not the standard's allocation failure): the engine
// unwinds through its own error handlers, which put back the local names of the programs it was
// running and its settings, as for any error of its own, and the evaluation ends with the
// calculator's "insufficient memory" error. The count then starts again, so that the handlers and
// the error's value can allocate. Outside the calculator's evaluations allocation is the C
// library's, unbounded.
#include "cas/engine_memory.h"

#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>

#include "cas/bridge_objects.h"
#include "runtime/resfile.h"

#if defined(__SANITIZE_THREAD__)
#define ZQ_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ZQ_THREAD_SANITIZER 1
#endif
#endif

#ifdef ZQ_THREAD_SANITIZER
extern "C" void __tsan_acquire(void *address);
extern "C" void __tsan_release(void *address);
#endif

namespace {

// The thread sanitizer leaves out the calls it intercepts from the toolkit's libraries, which hand
// blocks between threads in ways it does not see; their allocations and frees now come through
// these functions, so each block's allocation is ordered before its free for it, as it always is.
void Allocated(void *block) {
#ifdef ZQ_THREAD_SANITIZER
  __tsan_release(block);
#else
  (void)block;
#endif
}

void Freeing(void *block) {
#ifdef ZQ_THREAD_SANITIZER
  __tsan_acquire(block);
#else
  (void)block;
#endif
}

// What the calculator's evaluation may hold beyond what the program held when it began: far
// beyond any calculator computation, well within a desktop's memory.
constexpr int64_t kEngineMemoryLimit = int64_t(512) << 20;

thread_local int scopes = 0;
thread_local int64_t held = 0;

// The calculator's error message, in its language.
std::string InsufficientMemory() {
  const wchar_t *message = CResourceFile::StringFromID(ErrorMessageBaseId + ERInsufisantMemory, 0);
  return message != nullptr ? zqcas::Utf8(message) : std::string("Insufficient memory");
}

// Whether a block of the size takes the evaluation past the bound.
bool PastLimit(size_t size) {
  return scopes > 0 && (held > kEngineMemoryLimit || size > uint64_t(kEngineMemoryLimit - held));
}

void *Allocate(size_t size) {
  if (PastLimit(size)) {
    held = 0;
    throw std::runtime_error(InsufficientMemory());
  }
  void *block;
  while ((block = std::malloc(size == 0 ? 1 : size)) == nullptr) {
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    handler();
  }
  if (scopes > 0) held += int64_t(malloc_usable_size(block));
  Allocated(block);
  return block;
}

void *AllocateOrNull(size_t size) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}

void Release(void *block) noexcept {
  if (block == nullptr) return;
  if (scopes > 0) held -= int64_t(malloc_usable_size(block));
  Freeing(block);
  std::free(block);
}

}  // namespace

namespace zqcas {

EngineMemoryScope::EngineMemoryScope() {
  if (scopes++ == 0) held = 0;
}

EngineMemoryScope::~EngineMemoryScope() { --scopes; }

}  // namespace zqcas

// The program's allocation functions, in place of the C++ library's (which call malloc and free as
// these do). The aligned forms stay the library's: they pair among themselves.
void *operator new(size_t size) { return Allocate(size); }
void *operator new[](size_t size) { return Allocate(size); }
void *operator new(size_t size, const std::nothrow_t &) noexcept { return AllocateOrNull(size); }
void *operator new[](size_t size, const std::nothrow_t &) noexcept { return AllocateOrNull(size); }
void operator delete(void *block) noexcept { Release(block); }
void operator delete[](void *block) noexcept { Release(block); }
void operator delete(void *block, size_t) noexcept { Release(block); }
void operator delete[](void *block, size_t) noexcept { Release(block); }
void operator delete(void *block, const std::nothrow_t &) noexcept { Release(block); }
void operator delete[](void *block, const std::nothrow_t &) noexcept { Release(block); }
