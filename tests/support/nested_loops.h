// The calculator's nested main loops as the tests of modal commands see them: how deep the loops
// run, and waiting until the loops that a command opened have ended.
#pragma once

#include <chrono>
#include <thread>

#include "calc/core/calc.h"
#include "tests/support/harness_calc.h"

namespace nestedloops {

// 1 at Home; one more for each window a command waits for.
inline long LoopDepth(CCalcHarness &h) {
  long depth = -1;
  h.RunOnCalc([&](CCalc &calc) { depth = calc.loopDepth; });
  return depth;
}

// After the key that closed a window the loop ends on a later pass, and the harness's own jobs
// are messages too: the looks at the depth are spaced out so that the loop gets its passes. Then
// the entry that waited finishes.
inline void Settle(CCalcHarness &h) {
  constexpr int kLooks = 100;
  constexpr auto kBetweenLooks = std::chrono::milliseconds(20);
  for (int i = 0; i < kLooks && LoopDepth(h) > 1; ++i) std::this_thread::sleep_for(kBetweenLooks);
  h.WaitIdle();
}

}  // namespace nestedloops
