// The pinch preview of a frame-buffer plot: the picture already drawn, stretched or shrunk about
// a point, on both axes or on one (then with an arrow badge in the middle), instead of plotting
// again. TDilation is the per-axis transform in 4.28 fixed point; CPaintDilatedImage paints one
// bitmap through it, sampling the saved picture (nearest pixel when enlarging, the darkest or
// lightest pixel of each block when shrinking, so thin lines survive) or an image composited over
// it, and fills what the picture no longer covers.
#pragma once

#include <cstdint>

#include "kit/plot/duotone.h"
#include "kit/core/quant.h"

class Cbitmap;

// The axes a pinch stretches: 1 x, 2 y, 3 both.
using TDimens = long;

namespace Arrows {

// The badge of a one-axis stretch: horizontal arrows for 1, vertical for 2, none otherwise.
const Gesture::TDuotoneCursor *For(TDimens dims);

}  // namespace Arrows

// The overlay blend: blue and white coverage over a pixel.
unsigned BlendDuotone(unsigned pixel, uint8_t coverage);

struct TDilation {
  static constexpr uint32_t kOne = 0x10000000;  // 1.0 in 4.28

  uint32_t sx = kOne, sy = kOne;  // view point to dilated point
  int64_t ox = 0, oy = 0;
  uint32_t isx = kOne, isy = kOne;  // dilated point back to view point
  int64_t iox = 0, ioy = 0;

  // Maps view point a to dilated point b and scales the picked axes by 1 / factor. Quotients that
  // do not fit in 32 bits saturate.
  void Set(TDimens dims, const zqreal &factor, TPixL a, TPixL b);

  // Paints bitmap (a root bitmap with its own pixels) from the saved picture (null: no picture,
  // a red-outlined placeholder), with the arrow badge for dims when there is a picture.
  void PaintDilatedImage(Cbitmap &bitmap, const Cbitmap *saved, TDimens dims) const;
  // The same over composite: its opaque pixels are dilated, the saved picture shows elsewhere.
  void CompositeDilatedImage(Cbitmap &bitmap, const Cbitmap &saved, const Cbitmap &composite, TDimens dims) const;
  // The same with the cursor's hot spot at a point of the bitmap.
  void CompositeDilatedImage(Cbitmap &bitmap, const Cbitmap &saved, const Cbitmap &composite,
                             const Gesture::TDuotoneCursor *cursor, TPixL hotSpot) const;
};

// The painter of one bitmap. Rectangles are in bitmap coordinates with inclusive edges.
class CPaintDilatedImage {
 public:
  using TPainter = void (CPaintDilatedImage::*)(const TDilation &d, long l, long t, long r, long b) const;

  // source: the picture sampled, of the bitmap's size, or null.
  CPaintDilatedImage(Cbitmap &bitmap, const Cbitmap *source);
  void SetCompositeSrc(const Cbitmap &image) { composite = &image; }
  // The overlay, its top-left corner in bitmap coordinates.
  void SetOverlay(const Gesture::TDuotoneCursor *image, long left, long top);
  void Perform(const TDilation &d) const;
  void PaintSlices(const TDilation &d, long l, long t, long r, long b, TPainter painter) const;

  // The painters.
  void Fill(const TDilation &d, long l, long t, long r, long b) const;
  void FillFromBackBuffer(const TDilation &d, long l, long t, long r, long b) const;
  void OutlinedRect(const TDilation &d, long l, long t, long r, long b) const;
  void Expand(const TDilation &d, long l, long t, long r, long b) const;
  void CompositingExpand(const TDilation &d, long l, long t, long r, long b) const;
  void DarkeningShrink(const TDilation &d, long l, long t, long r, long b) const;
  void LighteningShrink(const TDilation &d, long l, long t, long r, long b) const;
  void CompositingDarkeningShrink(const TDilation &d, long l, long t, long r, long b) const;
  void CompositingLighteningShrink(const TDilation &d, long l, long t, long r, long b) const;

  // Counts the painter calls, for tests of the slicing.
  mutable long calls = 0;

 private:
  bool Clip(long &l, long &t, long &r, long &b) const;
  bool InOverlay(long x, long y) const;
  void Put(long x, long y, unsigned colour, bool overlaid) const;
  unsigned SourceAt(long x, long y) const;
  void PaintWith(unsigned colour, long l, long t, long r, long b) const;
  void Shrink(const TDilation &d, long l, long t, long r, long b, bool darken, bool compositing) const;

  Cbitmap &bitmap;
  const Cbitmap *source;
  const Cbitmap *composite = nullptr;
  long right, bottom;
  const Gesture::TDuotoneCursor *overlay = nullptr;
  long overlayLeft = 0, overlayTop = 0, overlayRight = -1, overlayBottom = -1;
};
