#include "calc/core/idle_save.h"

#include "calc/core/calc.h"
#include "calc/core/state_files.h"

uint32_t CIdleSave::BeforeWait(CCalc &calc, uint32_t now, bool idle) {
  if (!changed) return 0xFFFFFFFF;
  // Signed difference: right across the wrap of the 32-bit clock.
  const int32_t since = int32_t(now - lastSave);
  if (savedOnce && since < int32_t(kPeriod)) return kPeriod - uint32_t(since);
  if (!idle) return 0xFFFFFFFF;
  changed = false;
  savedOnce = true;
  lastSave = now;
  SaveAllCalcData(calc);
  return 0xFFFFFFFF;
}
