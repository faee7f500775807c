/*
 * Turns the ON key's level into a latched stop signal by shifting the state's armed bits onto its
 * pressed bits.
 */
#include "kit/plot/abort_latch.h"

#include "kit/core/app_clock.h"
#include "kit/core/app_core.h"
#include "runtime/calc_services.h"

unsigned CAbortLatch::DownAbortKeys() {
  return (CalcEvalState.keyDownMask.load(std::memory_order_relaxed) & CalcOnKeyBit) ? 2 : 0;
}

bool CAbortLatch::Check() {
  const unsigned k = DownAbortKeys();
  // Held at the start, 4 stays 4; a release makes it 12, and the next press adds (12 >> 2) & 2,
  // giving 14.
  state = uint8_t(state | (k == 2 ? kHeldAtStart : kArmed) | ((state >> 2) & k));
  return (state & k) != 0 || Aborted();
}

void CAbortLatch::WaitForRelease() {
  constexpr unsigned kPollMs = 10;
  while (DownAbortKeys() != 0 && !(AppCore.quitting && AppCore.quitting())) AppClock.pause(kPollMs);
}
