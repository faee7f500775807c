/*
 * Fills the app clock with a time source and a test of the On key's bit.
 */
#include "apps/framework/app_clock.h"

#include <atomic>

#include "runtime/calc_services.h"
#include "runtime/clock.h"

namespace {

bool OnKeyDown() { return (CalcEvalState.keyDownMask.load(std::memory_order_relaxed) & CalcOnKeyBit) != 0; }

}  // namespace

TAppClock AppClock = {KeldaGetNow, OnKeyDown};
