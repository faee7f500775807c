// The glide of an animated position over 15 ticks: five coarse steps leaving the start (0, 2, 4,
// 6, 8), then ten fine ones arriving at the target (10 to 19); the step is 20 once it arrived.
// Weights follow 65536 (1 - j^2 / 200), so the motion starts slowly, speeds up and settles.
#pragma once

#include <cstdint>

namespace Easing {

inline constexpr long kSteps = 20;
inline constexpr long kTicks = 15;

// 65536 (1 - j^2 / 200), truncated.
constexpr int64_t Weight(long j) { return int64_t(65536) * (200 - int64_t(j) * j) / 200; }

// The position for step, which advances to the next step.
inline long Glide(long &step, long start, long target) {
  int64_t startWeight;
  if (step < 10) {
    startWeight = Weight(step + 2);
    step += 2;
  } else {
    startWeight = 65536 - Weight(19 - step);
    step += 1;
  }
  return long((startWeight * start + (65536 - startWeight) * target) / 65536);
}

}  // namespace Easing
