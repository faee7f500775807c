/*
 * Turns the On key's bit in the shared key mask into an abort latch, and can wait until the key is
 * up or the quitting hook, if set, returns true.
 */
#include "apps/plot/abort_latch.h"

#include <chrono>
#include <thread>

#include "runtime/calc_services.h"

unsigned CAbortLatch::DownAbortKeys() {
  return (CalcEvalState.keyDownMask.load(std::memory_order_relaxed) & CalcOnKeyBit) ? 2 : 0;
}

bool CAbortLatch::Check() {
  const unsigned k = DownAbortKeys();
  // The shift reads the state from before this call, and passes nothing while k is 0.
  state = uint8_t(state | (k == 2 ? kHeldAtStart : kArmed) | ((state >> 2) & k));
  return (state & k) != 0 || Aborted();
}

namespace {

void Sleep(unsigned ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

bool (*CAbortLatch::quitting)() = nullptr;
void (*CAbortLatch::pause)(unsigned) = Sleep;

void CAbortLatch::WaitForRelease() {
  constexpr unsigned kPollMs = 10;
  while (DownAbortKeys() != 0 && !(quitting && quitting())) pause(kPollMs);
}
