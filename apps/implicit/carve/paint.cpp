/*
 * Scans each row left to right and paints each stretch of equal blended colour with a single
 * SetPixels call.
 */
#include "apps/implicit/carve/paint.h"

#include "ui/gfx/bitmap.h"

void PaintBlended(const COnion &onion, const std::vector<uint32_t> &colours, Cbitmap &picture) {
  for (long y = 0; y < onion.Height(); ++y)
    for (long x = 0; x < onion.Width();) {
      uint32_t colour = 0;
      if (!onion.BlendedColour(x, y, colours, colour)) {
        ++x;
        continue;
      }
      // The run covers [x, end) and stops at an unheld pixel too.
      long end = x + 1;
      uint32_t next = 0;
      while (end < onion.Width() && onion.BlendedColour(end, y, colours, next) && next == colour) ++end;
      picture.SetPixels(x, y, end - x, 1, colour);
      x = end;
    }
}
