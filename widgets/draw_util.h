// Clipped fills and lines for widgets, which draw into the screen through the window tree.
#pragma once

#include <algorithm>

#include "ui/gfx/bitmap.h"

inline void WFill(Cbitmap* b, long x, long y, long width, long height, unsigned colour) {
  if (width > 0 && height > 0) b->Rect(x, y, width, height, colour, colour);
}
// Inclusive runs, either order.
inline void WHLine(Cbitmap* b, long x1, long x2, long y, unsigned colour) {
  WFill(b, std::min(x1, x2), y, std::abs(x2 - x1) + 1, 1, colour);
}
inline void WVLine(Cbitmap* b, long x, long y1, long y2, unsigned colour) {
  WFill(b, x, std::min(y1, y2), 1, std::abs(y2 - y1) + 1, colour);
}
