// Recursion in the calculator's evaluations: the engine's own stack guard instead of its recursion
// level. Bridge-internal.
#pragma once

namespace zqcas {

// For its lifetime, the engine evaluates recursively as deep as this thread's stack allows and ends
// deeper recursion with its stack-overflow error. Scopes nest; the outermost one gives the engine
// back its own recursion level and guard setting.
class EngineDepthScope {
 public:
  EngineDepthScope();
  ~EngineDepthScope();
  EngineDepthScope(const EngineDepthScope &) = delete;
  EngineDepthScope &operator=(const EngineDepthScope &) = delete;
};

}  // namespace zqcas
