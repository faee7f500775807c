#include "kit/core/app_clock.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "runtime/calc_services.h"
#include "runtime/clock.h"

namespace {

bool OnKeyDown() { return (CalcEvalState.keyDownMask.load(std::memory_order_relaxed) & CalcOnKeyBit) != 0; }

void Sleep(unsigned ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

TAppClock AppClock = {KeldaGetNow, OnKeyDown, Sleep};
