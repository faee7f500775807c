// The memory the engine takes in the calculator's evaluations. Bridge-internal.
#pragma once

namespace zqcas {

// For its lifetime, what the program allocates with new on this thread, less what it frees, is
// bounded: an allocation past kEngineMemoryLimit fails with the engine's kind of error, whose
// message is the calculator's "insufficient memory" error. Scopes nest; the outermost one starts
// the count.
class EngineMemoryScope {
 public:
  EngineMemoryScope();
  ~EngineMemoryScope();
  EngineMemoryScope(const EngineMemoryScope &) = delete;
  EngineMemoryScope &operator=(const EngineMemoryScope &) = delete;
};

}  // namespace zqcas
