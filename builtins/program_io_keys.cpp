// WAIT, GETKEY and ISKEYDOWN: keys and touches read from the message queue without a window.
#include <cmath>

#include "builtins/graphics_internal.h"
#include "builtins/builtins_hooks.h"
#include "builtins/program_io.h"
#include "runtime/calc_services.h"

namespace {

// The three commands poll or wait through the host's nextInput and read held keys from a shared
// mask. Next and ClearQueue absorb missing host functions, so that case looks like no input. Key
// codes outside 0 to 50 are not reported by GETKEY or by a WAIT for a key, which answer -1
// instead.
constexpr long kLastKey = 50;
constexpr long kBreakKey = 46;
constexpr unsigned kEventWaitMs = 60000;

// Keeps the low 16 bits as a signed number: 65535 becomes -1.
TZQObj *Short(long v) { return TZQObj::NewInt(static_cast<long long>(int16_t(v)), -16, 0); }

// A key's code, or the list of a touch: its type less 2 (a drag step counts as a move), then the
// point, and for the two-finger gestures the message's two further values.
TZQObj *EventObject(const TProgramInput &in) {
  if (in.kind == 1) return TZQObj::NewReal(in.key);
  // Kinds 3 and 6 both give type 1; kind 9 gives 7.
  const long type = (in.kind == 6 ? 3 : in.kind) - 2;
  TZQObj *first = TZQObj::NewInt(type, 64, 0);
  if (in.kind == 4) return TZQObj::NewList(first);
  if (in.kind == 7 || in.kind == 8) {
    TZQObj *items[5] = {first, Short(in.x), Short(in.y), Short(in.a), Short(in.b)};
    return TZQObj::NewList(items, 5, 5);
  }
  return TZQObj::NewList(first, Short(in.x), Short(in.y));
}

bool Next(unsigned ms, bool touchToo, bool dropOthers, TProgramInput &in) {
  return BuiltinsHooks.programIO.nextInput != nullptr &&
         BuiltinsHooks.programIO.nextInput(ms, touchToo, dropOthers, &in);
}

void ClearQueue() {
  if (BuiltinsHooks.programIO.clearQueue != nullptr) BuiltinsHooks.programIO.clearQueue();
}

// Bit k stands for key k. Relaxed order suffices because no other data is read on the strength of
// the mask.
unsigned long long KeysDown() { return CalcEvalState.keyDownMask.load(std::memory_order_relaxed); }

}  // namespace

TZQObj *CallWAIT(const TZQVarFuncDef *, const TZQObj **args, long n) {
  if (graphics::Accelerated(args, n)) return TZQObj::NewReal(0);
  double seconds = 0;
  if (n == 1) {
    const uint8_t k = args[0]->Kind();
    if ((k != ZQObjReal && k != ZQObjInt && k != ZQObjComplex) || !args[0]->GetDouble(seconds)) {
      return TZQObj::NewError(ERInvalidInput);
    }
  }
  TProgramInput in{};
  if (seconds == 0) {
    // Ends the wait 100 ms before the automatic power-off would be due.
    const long delay =
        BuiltinsHooks.programIO.powerOffDelay != nullptr ? BuiltinsHooks.programIO.powerOffDelay() - 100 : 0;
    if (!Next(unsigned(delay > 0 ? delay : 0), false, true, in) || in.key < 0 || in.key > kLastKey) {
      return TZQObj::NewReal(-1);
    }
    return TZQObj::NewReal(in.key);
  }
  // Written as a negation so that NaN is refused as well.
  if (!(std::fabs(seconds) < 100000)) return TZQObj::NewError(ERInvalidInput);
  // Any negative number waits up to 60 seconds; its size does not matter.
  if (seconds < 0) return Next(kEventWaitMs, true, false, in) ? EventObject(in) : TZQObj::NewReal(-1);
  // Sleeps in steps, each followed by a look at the break key and at the calculator's stop flag.
  for (long left = long(std::trunc(seconds * 1000)); left > 0; left -= kWaitStepMs) {
    const unsigned step = left < long(kWaitStepMs) ? unsigned(left) : kWaitStepMs;
    if (BuiltinsHooks.programIO.sleep != nullptr) BuiltinsHooks.programIO.sleep(step);
    const bool stop = BuiltinsHooks.programIO.stopRequested != nullptr && BuiltinsHooks.programIO.stopRequested();
    if (stop || (KeysDown() >> kBreakKey & 1) != 0) return TZQObj::NewError(ERUserBreak);
  }
  return const_cast<TZQObj *>(args[0]);
}

TZQObj *CallGETKEY(const TZQVarFuncDef *, const TZQObj **args, long n) {
  if (graphics::Accelerated(args, n)) return TZQObj::NewReal(-1);
  TProgramInput in{};
  // A wait of 0 ms makes this a poll; without a usable key the queue is emptied.
  if (Next(0, false, false, in) && in.key >= 0 && in.key <= kLastKey) return TZQObj::NewReal(in.key);
  ClearQueue();
  return TZQObj::NewReal(-1);
}

TZQObj *CallISKEYDOWN(const TZQVarFuncDef *, const TZQObj **args, long n) {
  ClearQueue();
  const unsigned long long mask = KeysDown();
  if (n == 0) return TZQObj::NewReal(mask != 0 ? 1 : 0);
  long long k;
  // The upper bound also keeps the shift below within the 64-bit mask.
  if (!args[0]->GetInteger(&k, false) || k < -1 || k > kLastKey) return TZQObj::NewError(ERInvalidInput);
  if (k == -1) return TZQObj::NewInt(static_cast<long long>(mask), 64, 4);
  return TZQObj::NewReal((mask >> k & 1) != 0 ? 1 : 0);
}
