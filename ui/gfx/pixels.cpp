// Single pixels, the rectangle fill painter and the low-level runs on plain buffers.
#include <utility>

#include "ui/gfx/blend.h"
#include "ui/gfx/clip_each.h"
#include "ui/gfx/fill.h"

namespace {

long Max(long a, long b) { return a > b ? a : b; }
long Min(long a, long b) { return a < b ? a : b; }

}  // namespace

void FillBufferRect(TBitmap* b, long x0, long y0, long x1, long y1, unsigned colour) {
  if (colour > kLastColor || !b->pixels) return;
  // Both corners are inclusive and may come in either order. Sorting must precede clamping:
  // columns 12 to 15 on a bitmap 10 wide become 12 to 9 and the loop does not run, whereas a later
  // swap would fill from column 9.
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  x0 = Max(x0, 0);
  y0 = Max(y0, 0);
  x1 = Min(x1, b->width - 1);
  y1 = Min(y1, b->height - 1);
  FillBlend blend(colour);
  for (long y = y0; y <= y1; ++y) {
    unsigned* row = b->pixels + y * b->width;
    if ((colour >> 24) == 0)
      for (long x = x0; x <= x1; ++x) row[x] = colour;
    else
      for (long x = x0; x <= x1; ++x) row[x] = blend(row[x]);
  }
}

void FillClipped(Cbitmap* b, long x0, long y0, long x1, long y1, unsigned colour) {
  if (colour > kLastColor) return;
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  // Each piece arrives in the coordinates of its root bitmap, where FillBufferRect can write
  // directly.
  ClipEach(b, x0, y0, x1, y1, [colour](long a0, long b0, long a1, long b1, Cbitmap* root) {
    FillBufferRect(root, a0, b0, a1, b1, colour);
  });
}

void Cbitmap::SetPixel(long px, long py, unsigned colour) {
  if (colour > kLastColor) return;
  // The call rewrites px and py as root coordinates, so the index below must use the root's width;
  // a null root means there is nothing to draw on.
  Cbitmap* root = ClipIntercept(&px, &py);
  if (!root || !root->pixels) return;
  DrawPixel(root->pixels[py * root->width + px], colour);
}

unsigned Cbitmap::GetPixel(long px, long py) {
  Cbitmap* root = ClipIntercept(&px, &py);
  if (!root || !root->pixels) return kTransparent;
  return root->LowLevelGetPixel(px, py);
}

// Coordinates are not checked, so the caller must keep them inside the bitmap.
unsigned TBitmap::LowLevelGetPixel(long px, long py) const {
  if (!pixels) return kTransparent;
  if (formatFlags & 1) return Widen16(reinterpret_cast<unsigned short const*>(pixels)[py * width + px]);
  return pixels[py * width + px];
}

void TBitmap::LowLevelRect(long px, long py, long w, long h, unsigned colour) {
  // Without this test a width of 0 would give the right edge px - 1, which the corner swap would
  // turn into two columns.
  if (w == 0 || h == 0) return;
  FillBufferRect(this, px, py, px + w - 1, py + h - 1, colour);
}

void TBitmap::LowLevelHLine(long x1, long x2, long py, unsigned colour) {
  if (py < 0 || py >= height) return;
  if (x2 < x1) std::swap(x1, x2);
  // A partly visible run passes, and FillBufferRect trims its ends.
  if (x2 < 0 || x1 >= width) return;
  FillBufferRect(this, x1, py, x2, py, colour);
}

void TBitmap::LowLevelVLine(long px, long y1, long y2, unsigned colour) {
  if (px < 0 || px >= width) return;
  if (y2 < y1) std::swap(y1, y2);
  if (y2 < 0 || y1 >= height) return;
  FillBufferRect(this, px, y1, px, y2, colour);
}
