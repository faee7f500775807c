// The blinking text cursor as the screen shows it: the desktop's line cursor, read back from the
// frame the firmware presented last.
#pragma once

#include "tests/support/harness_calc.h"
#include "ui/gfx/bitmap.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"

namespace textcursor {

// Whether the line cursor stands on the screen now: every pixel of its column is the ink colour
// and the pixel beside it is not (the cursor is not part of a filled area).
inline bool Drawn(CCalcHarness &firmware) {
  long x = 0, y = 0, height = 0;
  unsigned ink = 0;
  bool placed = false;
  firmware.RunOnCalc([&](CCalc &) {
    Cwindow *target = Desktop->keyTarget;
    placed = target != nullptr && Desktop->lineCursor && Desktop->cursorSave != nullptr &&
             Desktop->DeskFlag(kDeskCursorShown);
    if (!placed) return;
    x = Desktop->cursorX;
    y = Desktop->cursorY;
    target->ParentCoordinates(&x, &y);
    height = Desktop->cursorSave->height;
    ink = GetColorFG() & 0xFFFFFF;
  });
  if (!placed || height <= 0) return false;
  for (long row = y; row < y + height; ++row)
    if ((firmware.Pixel(x, row) & 0xFFFFFF) != ink) return false;
  return (firmware.Pixel(x + 1, y + height / 2) & 0xFFFFFF) != ink;
}

}  // namespace textcursor
