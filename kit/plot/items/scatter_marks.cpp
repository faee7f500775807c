/*
 * Centres a mark by integer halving, so a mark 5 wide at x = 10 covers columns 8 to 12, and blits
 * only if part of it shows.
 */
#include "kit/plot/items/scatter_marks.h"

#include "ui/gfx/texture.h"

namespace ScatterMarks {

void Draw(Cbitmap &target, const TTexture &mark, long x, long y, unsigned colour, unsigned background) {
  const long left = x - mark.width / 2, top = y - mark.height / 2;
  if (left >= target.width || top >= target.height || left + mark.width <= 0 || top + mark.height <= 0) return;
  const CXTCMap map{{colour & 0xFFFFFFu, background & 0xFFFFFFu, 0, 0xFF000000u}};
  target.XTCBlit(Pix{left, top}, &mark, map);
}

}  // namespace ScatterMarks
