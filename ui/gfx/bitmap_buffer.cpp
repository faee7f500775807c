// The pixel buffers owned by root bitmaps: allocation, resizing and freeing.
#include <cstdint>
#include <cstdlib>

#include "ui/gfx/bitmap.h"

namespace {

// Pixel count of a w x h buffer, or -1 when the byte size would not fit in memory.
long PixelCount(long w, long h) {
  if (w <= 0 || h <= 0) return 0;
  if (w > INT64_MAX / 4 / h) return -1;
  return w * h;
}

void FillFresh(unsigned* p, long count) {
  for (long i = 0; i < count; ++i) p[i] = kFreshPixel;
}

}  // namespace

void Cbitmap::sizeFrameBuffer() {
  pixels = nullptr;
  long count = PixelCount(width, height);
  if (count <= 0) return;
  pixels = static_cast<unsigned*>(std::malloc(count * sizeof(unsigned)));
  if (pixels) FillFresh(pixels, count);
}

bool Cbitmap::ResizeFrameBuffer(long w, long h) {
  if (w < 0) w = 0;
  if (h < 0) h = 0;
  long count = PixelCount(w, h);
  if (count < 0) return false;
  if (count == 0) {
    std::free(pixels);
    pixels = nullptr;
  } else {
    long old = pixels ? PixelCount(width, height) : 0;
    auto* grown = static_cast<unsigned*>(std::realloc(pixels, count * sizeof(unsigned)));
    if (!grown) return false;
    pixels = grown;
    // Bytes beyond the old buffer would be undefined; give them the colour of a fresh buffer.
    if (old >= 0 && old < count) FillFresh(pixels + old, count - old);
  }
  width = w;
  height = h;
  return true;
}

bool Cbitmap::ResizeFrameBuffer2(long w, long h) {
  if (w < 0) w = 0;
  if (h < 0) h = 0;
  long count = PixelCount(w, h);
  if (count < 0) return false;
  unsigned* fresh = nullptr;
  if (count > 0) {
    fresh = static_cast<unsigned*>(std::malloc(count * sizeof(unsigned)));
    if (!fresh) return false;
    FillFresh(fresh, count);
    if (pixels) {
      long cw = w < width ? w : width;
      long ch = h < height ? h : height;
      for (long row = 0; row < ch; ++row)
        for (long col = 0; col < cw; ++col) fresh[row * w + col] = pixels[row * width + col];
    }
  }
  std::free(pixels);
  pixels = fresh;
  width = w;
  height = h;
  return true;
}
