// Quarter turns of a root bitmap's buffer.
#include <cstdlib>

#include "ui/gfx/bitmap.h"

namespace {

// Replaces b's buffer by a turned copy; clockwise when right is true.
bool Turn(Cbitmap* b, bool right) {
  if (b->parent || !b->pixels || (b->formatFlags & 1) || b->width <= 0 || b->height <= 0) return false;
  long w = b->width, h = b->height;
  auto* turned = static_cast<unsigned*>(std::malloc(w * h * sizeof(unsigned)));
  if (!turned) return false;
  // The turned picture is h wide and w high.
  for (long y = 0; y < h; ++y)
    for (long x = 0; x < w; ++x) {
      long nx = right ? h - 1 - y : y, ny = right ? x : w - 1 - x;
      turned[ny * h + nx] = b->pixels[y * w + x];
    }
  std::free(b->pixels);
  b->pixels = turned;
  b->width = h;
  b->height = w;
  return true;
}

}  // namespace

bool Cbitmap::RotateRight() { return Turn(this, true); }

bool Cbitmap::RotateLeft() { return Turn(this, false); }
