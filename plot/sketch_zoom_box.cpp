// The zoom box over a sketch: drawn by exclusive or straight on the screen, so that drawing it
// again erases it and the picture under it never changes.
#include <algorithm>

#include "plot/sketch.h"

namespace {

constexpr unsigned kBoxXor = 0x1F1F40;

}  // namespace

void CPlotSketch::ZoomBox_Refresh(TPixL first, TPixL moving) {
  const long left = std::max(0L, std::min(first.x, moving.x)), right = std::min(width - 1, std::max(first.x, moving.x));
  const long top = std::max(0L, std::min(first.y, moving.y)),
             bottom = std::min(height - 1, std::max(first.y, moving.y));
  const bool shown = cursorShown;
  HideCursor();
  for (long y = top; y <= bottom; ++y)
    for (long x = left; x <= right; ++x) SetPixel(x, y, (GetPixel(x, y) ^ kBoxXor) & 0xFFFFFF);
  if (shown) ShowCursor();
}

void CPlotSketch::ZoomBox_MoveTo(TPixL first, TPixL from, TPixL to) {
  // Nothing is on the screen to move while a pinch previews or a redraw is due.
  if (stretch || (flags & kRepaint)) return;
  if (from.x == to.x && from.y == to.y) return;
  ZoomBox_Refresh(first, from);
  ZoomBox_Refresh(first, to);
}
