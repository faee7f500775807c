/*
 * Collects the visible pieces of a bitmap through its clipper and compares them with those of the
 * previous pass, which the object keeps between calls.
 */
#include "kit/plot/view/cover_watch.h"

#include "ui/gfx/bitmap.h"

namespace {

// Records one visible piece.
void AddPiece(long x0, long y0, long x1, long y1, void *context, Cbitmap *) {
  static_cast<std::vector<std::array<long, 4>> *>(context)->push_back({x0, y0, x1, y1});
}

}  // namespace

bool CCoverWatch::Uncovered(Cbitmap &bitmap) {
  showing.clear();
  if (!bitmap.IsHidden())
    bitmap.Clip(0, 0, bitmap.width - 1, bitmap.height - 1, &showing, AddPiece, Cbitmap::OwnChildren);
  const bool uncovered = hidden && showing != shown;
  long visible = 0;
  // Corners are inclusive: a piece from 0 to 9 is 10 pixels wide.
  for (const TPiece &p : showing) visible += (p[2] - p[0] + 1) * (p[3] - p[1] + 1);
  hidden = visible < bitmap.width * bitmap.height;
  shown.swap(showing);
  return uncovered;
}
