// The calculator's ON key as the engine's stop flag while the engine computes. One watcher thread
// serves the whole process: it polls the key every 10 ms while an evaluation runs and sleeps
// without a timeout once none has run for a whole period, so an evaluation costs no thread of its
// own and an idle calculator no wake-ups. Bridge-internal (sets the engine's flags).
#pragma once

namespace zqcas {

// Marks an evaluation of the engine as running for its lifetime and clears the engine's stop flags
// at its start (the only clearing outside the engine); scopes nest.
class OnKeyWatchScope {
 public:
  OnKeyWatchScope();
  ~OnKeyWatchScope();
  OnKeyWatchScope(const OnKeyWatchScope &) = delete;
  OnKeyWatchScope &operator=(const OnKeyWatchScope &) = delete;
};

}  // namespace zqcas
