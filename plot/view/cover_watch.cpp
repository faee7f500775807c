/*
 * Adds up the visible pieces of a bitmap and compares the sum with its full area.
 */
#include "plot/view/cover_watch.h"

#include "ui/gfx/bitmap.h"

namespace {

// Adds the area of one visible piece.
void AddArea(long x0, long y0, long x1, long y1, void *context, Cbitmap *) {
  *static_cast<long *>(context) += (x1 - x0 + 1) * (y1 - y0 + 1);
}

}  // namespace

bool CCoverWatch::Uncovered(Cbitmap &bitmap) {
  const bool was = hidden;
  long visible = 0;
  // A hidden bitmap skips the clipping and counts as wholly covered.
  if (!bitmap.IsHidden())
    bitmap.Clip(0, 0, bitmap.width - 1, bitmap.height - 1, &visible, AddArea, Cbitmap::OwnChildren);
  hidden = visible < bitmap.width * bitmap.height;
  return was;
}
