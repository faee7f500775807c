/*
 * Works out a fixed-point scale and offset for each axis, forward and inverse, and repaints a
 * bitmap through them. The forward pair tells Perform which rectangle of the bitmap the picture
 * will cover; the inverse pair tells the sampling painters which source pixels a destination pixel
 * shows. Perform cuts the bitmap into border strips and a content rectangle, picks a painter for
 * each kind and sends them through PaintSlices, which cuts again along the edges of the overlay. A
 * painter then clips its piece, decides once whether the overlay covers it, and writes through
 * Put.
 */
#include "kit/plot/framebuffer/dilation.h"

#include <algorithm>

#include "decimal/zq.h"
#include "kit/plot/framebuffer/decorator.h"
#include "ui/gfx/bitmap.h"
#include "ui/gfx/color.h"
#include "ui/gfx/theme.h"

using namespace zq;

namespace Gesture {
extern const TDuotoneCursor horizontalArrows;
extern const TDuotoneCursor verticalArrows;
}  // namespace Gesture

namespace {

constexpr unsigned kBadgeBlue = 0x0099D7;
constexpr unsigned kPlaceholderRed = 0xFF0000;
// Must agree with TDilation::kOne, which is 1 << 28: Set takes its scales from kOne but shifts its
// offsets by this count.
constexpr int kFixedBits = 28;

// 2^28 / divisor as an unsigned 32-bit quotient: 0 for zero, not-a-number and minus infinity,
// the largest for plus infinity and for every quotient beyond 32 bits.
uint32_t FixedQuotient(const zqreal &dividend, const zqreal &divisor) {
  const zqreal q = Div(dividend, divisor);
  if (zqIsNaN(&q) || zqIsNeg(&q) || zqIsZero(&q)) return 0;
  // The bound is tested before the conversion, so the cast cannot wrap. A factor of 0.05 asks for
  // a scale of 20, but 4.28 ends just below 16, so the largest value is returned.
  if (q.kind == ZQKindPInf || !LT(q, FromLong(0x100000000L))) return 0xFFFFFFFFu;
  return uint32_t(FloorToLong(q));
}

// Coverage runs from 0 (pixel unchanged) to 15 (colour alone). A channel of 100 mixed with 200 at
// coverage 3 gives (100 * 12 + 200 * 3) / 15 = 120. Bits above the 24 colour bits are dropped.
unsigned Mix(unsigned pixel, unsigned colour, unsigned coverage) {
  unsigned out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const unsigned a = (pixel >> shift) & 0xFF, b = (colour >> shift) & 0xFF;
    out |= ((a * (15 - coverage) + b * coverage) / 15) << shift;
  }
  return out;
}

// Takes the minimum or maximum of each channel on its own, so the result may be a colour that
// neither input has: 0xFF0000 and 0x0000FF give 0 when darkening and 0xFF00FF when lightening.
unsigned Channelwise(unsigned a, unsigned b, bool darken) {
  unsigned out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const unsigned x = (a >> shift) & 0xFF, y = (b >> shift) & 0xFF;
    out |= (darken ? std::min(x, y) : std::max(x, y)) << shift;
  }
  return out;
}

// The source coordinate of a destination coordinate, clamped to [0, last].
long SourceIndex(uint32_t scale, int64_t offset, long p, long last) {
  const int64_t v = int64_t(scale) * p + offset;
  if (v <= 0) return 0;
  return std::min<int64_t>(v >> kFixedBits, last);
}

// Rounds up: 1.25 gives 2 and -1.5 gives -1. For negative values, shifting the magnitude already
// rounds toward zero, which is upward.
int64_t CeilShift(int64_t v) {
  return v >= 0 ? (v + (int64_t(1) << kFixedBits) - 1) >> kFixedBits : -((-v) >> kFixedBits);
}
// Rounds toward zero, so 1.75 gives 1 and -1.75 gives -1.
int64_t TruncShift(int64_t v) { return v >= 0 ? v >> kFixedBits : -((-v) >> kFixedBits); }

}  // namespace

const Gesture::TDuotoneCursor *Arrows::For(TDimens dims) {
  if (dims == 1) return &Gesture::horizontalArrows;
  if (dims == 2) return &Gesture::verticalArrows;
  return nullptr;
}

// The low four bits are the blue coverage and the high four the white. White goes on second, so
// 0xF0 gives pure white, 0x0F pure blue, and 0 leaves the pixel's colour as it was.
unsigned BlendDuotone(unsigned pixel, uint8_t coverage) {
  return Mix(Mix(pixel & 0xFFFFFF, kBadgeBlue, coverage & 0xF), 0xFFFFFF, coverage >> 4);
}

// Each offset is chosen so that the scaled a lands on b. With factor 0.5 and a.x = b.x = 100, sx
// is 2.0 and ox is -100, so view column 60 goes to 20; isx is 0.5 and iox is 50, which takes 20
// back to 60. An axis not in dims gets scale one and offset zero, whatever a and b hold there.
void TDilation::Set(TDimens dims, const zqreal &factor, TPixL a, TPixL b) {
  const zqreal unit = FromLong(long(kOne));
  const uint32_t q = FixedQuotient(unit, factor);
  // The inverse scale is the factor itself in 4.28; sending it through FixedQuotient holds it to
  // the same 32-bit range.
  const uint32_t r = FixedQuotient(Mul(unit, factor), ZQ_1);
  sx = (dims & 1) ? q : kOne;
  sy = (dims & 2) ? q : kOne;
  ox = (dims & 1) ? (int64_t(b.x) << kFixedBits) - int64_t(sx) * a.x : 0;
  oy = (dims & 2) ? (int64_t(b.y) << kFixedBits) - int64_t(sy) * a.y : 0;
  isx = (dims & 1) ? r : kOne;
  isy = (dims & 2) ? r : kOne;
  iox = (dims & 1) ? (int64_t(a.x) << kFixedBits) - int64_t(isx) * b.x : 0;
  ioy = (dims & 2) ? (int64_t(a.y) << kFixedBits) - int64_t(isy) * b.y : 0;
}

void TDilation::PaintDilatedImage(Cbitmap &bitmap, const Cbitmap *saved, TDimens dims) const {
  CPaintDilatedImage painter(bitmap, saved);
  if (saved)
    if (const Gesture::TDuotoneCursor *arrows = Arrows::For(dims))
      painter.SetOverlay(arrows, bitmap.width / 2 - long(arrows->hotX), bitmap.height / 2 - long(arrows->hotY));
  painter.Perform(*this);
}

void TDilation::CompositeDilatedImage(Cbitmap &bitmap, const Cbitmap &saved, const Cbitmap &composite,
                                      TDimens dims) const {
  CompositeDilatedImage(bitmap, saved, composite, Arrows::For(dims), {bitmap.width / 2, bitmap.height / 2});
}

// A null cursor means no badge; otherwise the image is shifted by its own hot spot so that this
// point falls on hotSpot.
void TDilation::CompositeDilatedImage(Cbitmap &bitmap, const Cbitmap &saved, const Cbitmap &composite,
                                      const Gesture::TDuotoneCursor *cursor, TPixL hotSpot) const {
  CPaintDilatedImage painter(bitmap, &saved);
  painter.SetCompositeSrc(composite);
  if (cursor) painter.SetOverlay(cursor, hotSpot.x - long(cursor->hotX), hotSpot.y - long(cursor->hotY));
  painter.Perform(*this);
}

CPaintDilatedImage::CPaintDilatedImage(Cbitmap &bitmap, const Cbitmap *source)
    : bitmap(bitmap), source(source), right(bitmap.width - 1), bottom(bitmap.height - 1) {}

void CPaintDilatedImage::SetOverlay(const Gesture::TDuotoneCursor *image, long left, long top) {
  overlay = image;
  // The old edges may stay as they are, because the code that reads them tests the overlay pointer
  // first.
  if (!image) return;
  overlayLeft = left;
  overlayTop = top;
  overlayRight = left + long(image->width) - 1;
  overlayBottom = top + long(image->height) - 1;
}

void CPaintDilatedImage::Perform(const TDilation &d) const {
  const long w = right + 1, h = bottom + 1;
  // L and T are the first column and row the picture covers, R and Bt the ones just past its end.
  // Starts round up and ends round down, so a partly covered border pixel goes to the filler. At
  // width 320, scale 0.5 about column 160, L is 80 and R is 240: the filler gets 0 to 79 and 240
  // to 319.
  int64_t L = CeilShift(d.ox), T = CeilShift(d.oy);
  int64_t R = TruncShift(int64_t(d.sx) * w + d.ox), Bt = TruncShift(int64_t(d.sy) * h + d.oy);
  // With a composite, the area it no longer covers shows the saved picture undilated instead of
  // the background colour.
  const TPainter filler = composite ? &CPaintDilatedImage::FillFromBackBuffer : &CPaintDilatedImage::Fill;
  // The picture lies wholly outside the bitmap, so the filler takes everything.
  if (Bt <= 0 || L > w - 1 || T > h - 1 || R <= 0) {
    PaintSlices(d, 0, 0, right, bottom, filler);
    return;
  }
  if (T > 0)
    PaintSlices(d, 0, 0, right, long(T) - 1, filler);
  else
    T = 0;
  long contentBottom = h;
  if (Bt <= h - 1) {
    PaintSlices(d, 0, long(Bt), right, bottom, filler);
    contentBottom = long(Bt);
  }
  // The side strips span only the rows between the top and bottom strips, so the corners are not
  // painted again.
  if (L > 0)
    PaintSlices(d, 0, long(T), long(L) - 1, contentBottom - 1, filler);
  else
    L = 0;
  long contentRight = w;
  if (R <= w - 1) {
    PaintSlices(d, long(R), long(T), right, contentBottom - 1, filler);
    contentRight = long(R);
  }
  // A picture shrunk below one pixel can round away: from 10.2 to 10.9, the start becomes 11 and
  // the end 10, leaving no content.
  if (T >= contentBottom || L >= contentRight) return;
  TPainter content;
  if (!source) {
    content = &CPaintDilatedImage::OutlinedRect;
  } else if (std::min(d.sx, d.sy) >= TDilation::kOne) {
    content = composite ? &CPaintDilatedImage::CompositingExpand : &CPaintDilatedImage::Expand;
  } else if (ABCPlotDecorator::BackgroundIsLight()) {
    content = composite ? &CPaintDilatedImage::CompositingDarkeningShrink : &CPaintDilatedImage::DarkeningShrink;
  } else {
    content = composite ? &CPaintDilatedImage::CompositingLighteningShrink : &CPaintDilatedImage::LighteningShrink;
  }
  PaintSlices(d, long(L), long(T), contentRight - 1, contentBottom - 1, content);
}

// Splits a rectangle that meets the overlay into up to five pieces: above, left, the overlap,
// right and below. Each piece then lies wholly inside or wholly outside the overlay, which is what
// lets a painter test just its top-left corner.
void CPaintDilatedImage::PaintSlices(const TDilation &d, long l, long t, long r, long b, TPainter painter) const {
  if (overlay && overlayLeft <= r && overlayRight >= l && overlayTop <= b && overlayBottom >= t) {
    const long bandTop = std::max(overlayTop, t), bandBottom = std::min(overlayBottom, b);
    if (t < bandTop) (this->*painter)(d, l, t, r, bandTop - 1);
    if (l < overlayLeft) (this->*painter)(d, l, bandTop, overlayLeft - 1, bandBottom);
    (this->*painter)(d, std::max(l, overlayLeft), bandTop, std::min(r, overlayRight), bandBottom);
    if (overlayRight < r) (this->*painter)(d, overlayRight + 1, bandTop, r, bandBottom);
    // The rest starts under the overlay; if the overlay reaches the bottom edge, t passes b and
    // nothing more is painted.
    t = bandBottom + 1;
  }
  if (t <= b) (this->*painter)(d, l, t, r, b);
}

// Each painter call comes through here once, so this is where calls is counted, empty pieces
// included. It must run before InOverlay and the loops, which use the trimmed edges.
bool CPaintDilatedImage::Clip(long &l, long &t, long &r, long &b) const {
  ++calls;
  l = std::max(l, 0L);
  t = std::max(t, 0L);
  r = std::min(r, right);
  b = std::min(b, bottom);
  return l <= r && t <= b;
}

bool CPaintDilatedImage::InOverlay(long x, long y) const {
  return overlay && x >= overlayLeft && x <= overlayRight && y >= overlayTop && y <= overlayBottom;
}

// Does no bounds check: x and y must already be clipped, and overlaid may be true only inside the
// overlay rectangle, since it indexes the overlay's pixels.
void CPaintDilatedImage::Put(long x, long y, unsigned colour, bool overlaid) const {
  if (overlaid) colour = BlendDuotone(colour, overlay->pixels[(y - overlayTop) * overlay->width + (x - overlayLeft)]);
  bitmap.pixels[y * bitmap.width + x] = colour;
}

unsigned CPaintDilatedImage::SourceAt(long x, long y) const { return source->pixels[y * source->width + x] & 0xFFFFFF; }

void CPaintDilatedImage::PaintWith(unsigned colour, long l, long t, long r, long b) const {
  if (!Clip(l, t, r, b)) return;
  const bool overlaid = InOverlay(l, t);
  for (long y = t; y <= b; ++y)
    for (long x = l; x <= r; ++x) Put(x, y, colour, overlaid);
}

void CPaintDilatedImage::Fill(const TDilation &, long l, long t, long r, long b) const {
  PaintWith(GetColorBG() & 0xFFFFFF, l, t, r, b);
}

void CPaintDilatedImage::FillFromBackBuffer(const TDilation &, long l, long t, long r, long b) const {
  if (!Clip(l, t, r, b)) return;
  const bool overlaid = InOverlay(l, t);
  for (long y = t; y <= b; ++y)
    for (long x = l; x <= r; ++x) Put(x, y, source ? SourceAt(x, y) : GetColorBG() & 0xFFFFFF, overlaid);
}

// Outlines the piece it is given, so it relies on not being sliced; the TDilation methods set an
// overlay only when there is a saved picture.
void CPaintDilatedImage::OutlinedRect(const TDilation &, long l, long t, long r, long b) const {
  if (!Clip(l, t, r, b)) return;
  const unsigned background = GetColorBG() & 0xFFFFFF;
  for (long y = t; y <= b; ++y)
    for (long x = l; x <= r; ++x) Put(x, y, y == t || y == b || x == l || x == r ? kPlaceholderRed : background, false);
}

void CPaintDilatedImage::Expand(const TDilation &d, long l, long t, long r, long b) const {
  if (!Clip(l, t, r, b)) return;
  const bool overlaid = InOverlay(l, t);
  for (long y = t; y <= b; ++y) {
    const long sy = SourceIndex(d.isy, d.ioy, y, source->height - 1);
    for (long x = l; x <= r; ++x) Put(x, y, SourceAt(SourceIndex(d.isx, d.iox, x, source->width - 1), sy), overlaid);
  }
}

void CPaintDilatedImage::CompositingExpand(const TDilation &d, long l, long t, long r, long b) const {
  if (!Clip(l, t, r, b)) return;
  const bool overlaid = InOverlay(l, t);
  for (long y = t; y <= b; ++y) {
    const long sy = SourceIndex(d.isy, d.ioy, y, composite->height - 1);
    for (long x = l; x <= r; ++x) {
      const unsigned c = composite->pixels[sy * composite->width + SourceIndex(d.isx, d.iox, x, composite->width - 1)];
      // A composite value above 24 bits marks a transparent pixel; there the saved picture shows
      // at the destination's own position, not the dilated one.
      Put(x, y, c < 0x1000000 ? c : SourceAt(x, y), overlaid);
    }
  }
}

// Reduces the block of source pixels behind each destination pixel to one colour. A block ends
// just before the next one starts, so blocks leave no gaps: with isy 2.5 and ioy 0, row 1 takes
// source rows 2 to 4 and row 2 takes 5 and 6.
void CPaintDilatedImage::Shrink(const TDilation &d, long l, long t, long r, long b, bool darken,
                                bool compositing) const {
  if (!Clip(l, t, r, b)) return;
  const bool overlaid = InOverlay(l, t);
  const Cbitmap &image = compositing ? *composite : *source;
  for (long y = t; y <= b; ++y) {
    const long y0 = SourceIndex(d.isy, d.ioy, y, image.height - 1);
    // The limit here is height, not height - 1, so that the block can reach the last row after the
    // subtraction. The max keeps at least one row when both ends fall on the same source row.
    const long y1 = std::max(y0, SourceIndex(d.isy, d.ioy, y + 1, image.height) - 1);
    for (long x = l; x <= r; ++x) {
      const long x0 = SourceIndex(d.isx, d.iox, x, image.width - 1);
      const long x1 = std::max(x0, SourceIndex(d.isx, d.iox, x + 1, image.width) - 1);
      // White is neutral for a minimum and black for a maximum, so the first pixel taken replaces
      // it.
      unsigned result = darken ? 0xFFFFFF : 0;
      bool any = false;
      for (long sy = y0; sy <= std::min(y1, long(image.height - 1)); ++sy)
        for (long sx = x0; sx <= std::min(x1, long(image.width - 1)); ++sx) {
          const unsigned c = image.pixels[sy * image.width + sx];
          if (compositing && c > 0xFFFFFF) continue;
          result = Channelwise(result, c & 0xFFFFFF, darken);
          any = true;
        }
      // A block with no opaque composite pixel shows the saved picture.
      Put(x, y, any ? result : SourceAt(x, y), overlaid);
    }
  }
}

void CPaintDilatedImage::DarkeningShrink(const TDilation &d, long l, long t, long r, long b) const {
  Shrink(d, l, t, r, b, true, false);
}

void CPaintDilatedImage::LighteningShrink(const TDilation &d, long l, long t, long r, long b) const {
  Shrink(d, l, t, r, b, false, false);
}

void CPaintDilatedImage::CompositingDarkeningShrink(const TDilation &d, long l, long t, long r, long b) const {
  Shrink(d, l, t, r, b, true, true);
}

void CPaintDilatedImage::CompositingLighteningShrink(const TDilation &d, long l, long t, long r, long b) const {
  Shrink(d, l, t, r, b, false, true);
}
