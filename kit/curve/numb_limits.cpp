/*
 * Repairs numeric settings in place: bad grating values fall back to fresh ones, and bad table
 * rows are squeezed out within the same buffer.
 */
#include "kit/curve/numb_limits.h"

#include <cstdlib>

#include "decimal/constants.h"
#include "decimal/packed.h"

void MakeGratingSound(TGrating &g, const TGrating &fresh) {
  if (!zqIsFinite(&g.start)) g.start = fresh.start;
  if (!zqIsFinite(&g.step) || !fLT(&ZQ_0, &g.step)) g.step = fresh.step;
  if (!zqIsFinite(&g.zoom) || !fLT(&ZQ_1, &g.zoom)) g.zoom = fresh.zoom;
  // A lone NaN is not absence: it fails the finite test, and both members are replaced together.
  const bool unzoomed = zqIsNaN(&g.unzoomStart) && zqIsNaN(&g.unzoomStep);
  if (!unzoomed && (!zqIsFinite(&g.unzoomStart) || !zqIsFinite(&g.unzoomStep) || !fLT(&ZQ_0, &g.unzoomStep))) {
    g.unzoomStart = fresh.unzoomStart;
    g.unzoomStep = fresh.unzoomStep;
  }
}

void DropMalformedRows(TTable &t, uint64_t columns) {
  uint64_t kept = 0;
  // With 7 words in 3 columns, rows start at 0 and 3; the single word at 6 is dropped.
  for (uint64_t i = 0; t.data != nullptr && columns > 0 && i < t.count && t.count - i >= columns; i += columns) {
    bool wellFormed = true;
    for (uint64_t c = 0; c < columns; ++c) wellFormed = wellFormed && fPackedIsWellFormed(t.data[i + c]);
    if (!wellFormed) continue;
    // kept never passes i, so no unread word is overwritten.
    for (uint64_t c = 0; c < columns; ++c) t.data[kept++] = t.data[i + c];
  }
  t.count = kept;
  if (kept == 0) {
    free(t.data);
    t.data = nullptr;
  }
}
