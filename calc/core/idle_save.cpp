/*
 * Runs a save as a resumable sequence, with nextPiece keeping the place between calls and changed
 * cleared before the first piece.
 */
#include "calc/core/idle_save.h"

#include "calc/core/calc.h"
#include "calc/core/state_files.h"

uint32_t CIdleSave::BeforeWait(CCalc &calc, uint32_t now, bool (*waiting)(void *context), void *context) {
  if (nextPiece < 0) {
    if (!changed) return kNothingDue;
    // Signed difference: right across the wrap of the 32-bit clock.
    const int32_t since = int32_t(now - lastSave);
    // A change 1200 ms after the last start returns 1800.
    if (savedOnce && since < int32_t(kPeriod)) return kPeriod - uint32_t(since);
    changed = false;
    savedOnce = true;
    lastSave = now;
    nextPiece = 0;
  }
  while (nextPiece < SavePieceCount(calc)) {
    if (waiting(context)) return 0;
    SavePiece(calc, nextPiece++);
  }
  nextPiece = -1;
  return kNothingDue;
}
