// Condition values and loop-control signals of the program structure handlers.
#include "builtins/prog_internal.h"
#include "builtins/vars_internal.h"
#include "decimal/complex.h"

namespace {
constexpr uint32_t SignalLevelBits = 0x00FFFFFF;
}

bool ProgConditionValue(const TZQObj *o, zqreal *out) {
  // A complex number counts only with a non-negative zero as its imaginary part.
  if (o->Kind() == ZQObjComplex && zqIsNeg(&o->Complex()->Value()->im)) return false;
  return VarsRealValue(o, out);
}

TZQObj *ProgNewSignal(long level) {
  TZQObj *e = TZQObj::NewError(ERBreakContinueKill);
  if (!e->IsHeap()) return e;
  e->length = (e->length & ~SignalLevelBits) | (uint32_t(level) & SignalLevelBits);
  return e;
}

long ProgSignalLevel(const TZQObj *error) {
  if (!error->IsError() || error->Error()->Code() != ERBreakContinueKill) return 0;
  // The low 24 bits, sign-extended.
  return long(int32_t(error->length << 8) >> 8);
}

bool ProgIsStop(const TZQObj *error) {
  return error->IsError() && error->Error()->Code() == ERBreakContinueKill && ProgSignalLevel(error) == 0;
}

TProgAbsorb ProgAbsorb(TZQObj *error, bool insideBody) {
  const long level = ProgSignalLevel(error);
  if (!insideBody || level == 0) return ProgPassOn;
  if (level == -1) return ProgLoopEnds;
  if (level == 1) return ProgLoopContinues;
  const long moved = level < 0 ? level + 1 : level - 1;
  error->length = (error->length & ~SignalLevelBits) | (uint32_t(moved) & SignalLevelBits);
  return ProgPassOn;
}
