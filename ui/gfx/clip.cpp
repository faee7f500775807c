// The clipping engine, the visibility questions built on it and scrolling of visible content.
#include <cstring>

#include "ui/gfx/bitmap.h"
#include "ui/gfx/clip_each.h"

namespace {

long Max(long a, long b) { return a > b ? a : b; }
long Min(long a, long b) { return a < b ? a : b; }

}  // namespace

// Trims the rectangle to this bitmap before the walk. Passing OwnChildren makes the bitmap's
// children cover it; passing null leaves them out, so only siblings further along the chain and
// those of its ancestors can cover.
void Cbitmap::Clip(long x0, long y0, long x1, long y1, void* context, PaintCallback cb, Cbitmap* firstOccluder) {
  x0 = Max(x0, 0);
  y0 = Max(y0, 0);
  x1 = Min(x1, width - 1);
  y1 = Min(y1, height - 1);
  ClipInternal(x0, y0, x1, y1, firstOccluder == OwnChildren ? firstChild : firstOccluder, context, cb);
}

// Subtracts one occluder after another from the rectangle, which is held in level's coordinates.
// When a sibling chain ends, the walk climbs to the parent and goes on with the siblings after
// level, so later siblings lie on top. What survives up to the root reaches cb in root
// coordinates, as pieces that never overlap.
void Cbitmap::ClipInternal(long x0, long y0, long x1, long y1, Cbitmap* occluder, void* context, PaintCallback cb) {
  Cbitmap* level = this;
  if (x1 < x0 || y1 < y0) return;
  for (;;) {
    while (!occluder) {
      Cbitmap* p = level->parent;
      if (!p) {
        cb(x0, y0, x1, y1, context, level);
        return;
      }
      // The shift and the next occluder both come from the child, so level may move to the parent
      // only after them.
      x0 = Max(x0 + level->x, 0);
      x1 = Min(x1 + level->x, p->width - 1);
      y0 = Max(y0 + level->y, 0);
      y1 = Min(y1 + level->y, p->height - 1);
      occluder = level->nextSibling;
      level = p;
      if (x1 < x0 || y1 < y0) return;
    }
    Cbitmap* next = occluder->nextSibling;
    long ox0 = occluder->x, oy0 = occluder->y;
    long ox1 = ox0 + occluder->width, oy1 = oy0 + occluder->height;
    // A hidden or empty occluder covers nothing; neither does one beside the rectangle.
    if (occluder->IsHidden() || ox1 <= ox0 || oy1 <= oy0 || oy0 > y1 || ox0 > x1 || x0 >= ox1 || y0 >= oy1) {
      occluder = next;
      continue;
    }
    // Side pieces span just the rows shared with the occluder, which keeps the corners out of two
    // pieces. With 0..9 in both directions and a 4 by 4 occluder at (3, 3), top is rows 0..2, left
    // is columns 0..2 of rows 3..6, right is columns 7..9 of those rows and bottom is rows 7..9.
    long my0 = Max(y0, oy0), my1 = Min(y1, oy1 - 1);
    long parts[4][4];
    int n = 0;
    bool top = y0 < oy0, left = x0 < ox0, right = ox1 <= x1, bottom = oy1 <= y1;
    auto add = [&](long a0, long b0, long a1, long b1) {
      parts[n][0] = a0;
      parts[n][1] = b0;
      parts[n][2] = a1;
      parts[n][3] = b1;
      ++n;
    };
    if (top && left && right && !bottom) {
      add(x0, my0, ox0 - 1, my1);
      add(ox1, my0, x1, my1);
      add(x0, y0, x1, oy0 - 1);
    } else {
      if (top) add(x0, y0, x1, oy0 - 1);
      if (left) add(x0, my0, ox0 - 1, my1);
      if (right) add(ox1, my0, x1, my1);
      if (bottom) add(x0, oy1, x1, y1);
    }
    if (n == 0) return;
    // This occluder is already cut out, so the pieces resume at next. The last piece continues in
    // this loop instead of recursing.
    for (int i = 0; i + 1 < n; ++i)
      level->ClipInternal(parts[i][0], parts[i][1], parts[i][2], parts[i][3], next, context, cb);
    x0 = parts[n - 1][0];
    y0 = parts[n - 1][1];
    x1 = parts[n - 1][2];
    y1 = parts[n - 1][3];
    occluder = next;
  }
}

bool Cbitmap::IsCovered() { return !IsVisibleIn(0, 0, width, height); }

bool Cbitmap::IsColVisible(long col) {
  col = Max(0, Min(col, width - 1));
  return IsVisibleIn(col, 0, 1, height);
}

bool Cbitmap::IsVisibleIn(long px, long py, long w, long h) {
  bool seen = false;
  ClipEach(this, px, py, px + w - 1, py + h - 1, [&](long, long, long, long, Cbitmap*) { seen = true; });
  return seen;
}

// Counts from the bitmap's own top row down to its lowest visible one, covered rows between
// included. The pieces arrive in root coordinates: a bottom of 79 with the bitmap's top at 50
// gives 30.
long Cbitmap::GetVisibleHeight() {
  long bottom = 0;
  bool seen = false;
  ClipEach(this, 0, 0, width - 1, height - 1, [&](long, long, long, long y1, Cbitmap*) {
    bottom = Max(bottom, y1);
    seen = true;
  });
  // A bitmap with nothing visible has no visible rows, wherever it sits in its root.
  if (!seen) return 0;
  return bottom - FBDelta(nullptr).y + 1;
}

// Both ends are clamped in place even when the result is false, which means that they lie off the
// same side.
bool TBitmap::ClipX(long& a, long& b) const {
  bool inside = !((a < 0 && b < 0) || (a >= width && b >= width));
  a = Max(0, Min(a, width - 1));
  b = Max(0, Min(b, width - 1));
  return inside;
}

void TBitmap::LowLevelUScroll(long px, long py, long w, long h, long dx, long dy) {
  if (!pixels || formatFlags & 1) return;
  // Keep the rectangle inside the buffer.
  if (px < 0) w += px, px = 0;
  if (py < 0) h += py, py = 0;
  w = Min(w, width - px);
  h = Min(h, height - py);
  if (w <= 0 || h <= 0 || dx >= w || dx <= -w || dy >= h || dy <= -h) return;
  // A shift of 3 in a width of 10 moves 7 pixels; the strip left behind keeps its old contents.
  long rowLength = w - (dx < 0 ? -dx : dx);
  long rows = h - (dy < 0 ? -dy : dy);
  long dstCol = px + (dx > 0 ? dx : 0), srcCol = px + (dx < 0 ? -dx : 0);
  long dstRow = py + (dy > 0 ? dy : 0), srcRow = py + (dy < 0 ? -dy : 0);
  auto moveRow = [&](long i) {
    std::memmove(pixels + (dstRow + i) * width + dstCol, pixels + (srcRow + i) * width + srcCol,
                 rowLength * sizeof(unsigned));
  };
  // Moving down starts at the last row, so that each source row is read before it is overwritten.
  // Overlap within a row is left to memmove.
  if (dy > 0)
    for (long i = rows - 1; i >= 0; --i) moveRow(i);
  else
    for (long i = 0; i < rows; ++i) moveRow(i);
}

void Cbitmap::NEEScroll(long dx, long dy) {
  if (dx <= -width || dx >= width || dy <= -height || dy >= height || (dx == 0 && dy == 0)) return;
  ClipEach(this, 0, 0, width - 1, height - 1, [&](long x0, long y0, long x1, long y1, Cbitmap* root) {
    root->LowLevelUScroll(x0, y0, x1 - x0 + 1, y1 - y0 + 1, dx, dy);
  });
}
