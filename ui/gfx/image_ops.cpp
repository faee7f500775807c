// Whole-image operations on plain records: grey copies, colour search, opacity and clamping.
#include <new>

#include "ui/gfx/blend.h"
#include "ui/gfx/bitmap.h"

namespace {

// Pixel i of an image, 16-bit pixels widened.
unsigned ImagePixel(TBitmap const& b, long i) {
  // The index counts pixels, not bytes, so a 16-bit image needs its buffer viewed as shorts before
  // indexing.
  if (b.formatFlags & 1) return Widen16(reinterpret_cast<unsigned short const*>(b.pixels)[i]);
  return b.pixels[i];
}

}  // namespace

// A bitmap allocated here passes to the caller. A given destination keeps its size: it is cleared
// to transparent first, then only the overlap with the source is written.
Cbitmap* TBitmap::GrayScale(Cbitmap* destination, unsigned) const {
  if (!destination) {
    destination = new (std::nothrow) Cbitmap(nullptr, 0, 0, width, height);
    if (!destination) return nullptr;
  }
  TBitmap& d = *destination;
  if (!d.pixels) return destination;
  for (long i = 0; i < d.width * d.height; ++i) d.pixels[i] = kTransparent;
  if (!pixels) return destination;
  long w = width < d.width ? width : d.width;
  long h = height < d.height ? height : d.height;
  for (long row = 0; row < h; ++row)
    for (long col = 0; col < w; ++col) {
      unsigned p = ImagePixel(*this, row * width + col);
      if (p > kLastColor) continue;
      // The weights add up to 255, not 256, so white gives 255 * 255 >> 8 = 254. The
      // multiplication copies the grey into all three channels and leaves the top byte 0, dropping
      // any translucency.
      unsigned g = (76 * Channel(p, 16) + 150 * Channel(p, 8) + 29 * Channel(p, 0)) >> 8;
      d.pixels[row * d.width + col] = g * 0x010101u;
    }
  return destination;
}

// When no pixel qualifies, fx and fy keep the caller's values. Among equally near pixels the first
// in row order wins.
void TBitmap::FindPixel(unsigned colour, long& fx, long& fy) const {
  if (!pixels) return;
  long best = -1;
  for (long row = 0; row < height; ++row)
    for (long col = 0; col < width; ++col) {
      unsigned p = ImagePixel(*this, row * width + col);
      if (p > kLastColor) continue;
      long d = TColorSqDist(p, colour);
      if (best >= 0 && d >= best) continue;
      best = d;
      fx = col;
      fy = row;
      if (d == 0) return;
    }
}

bool TBitmap::IsFullyOpaque() const {
  // An image without pixels counts as opaque.
  if (!pixels) return true;
  for (long i = 0; i < width * height; ++i)
    if ((ImagePixel(*this, i) >> 24) != 0) return false;
  return true;
}

// The upper bound is applied last, so a width of 0 yields x = -1.
Pix TBitmap::Clamped(Pix const& point) const {
  Pix p = point;
  if (p.x < 0) p.x = 0;
  if (p.x >= width) p.x = width - 1;
  if (p.y < 0) p.y = 0;
  if (p.y >= height) p.y = height - 1;
  return p;
}
