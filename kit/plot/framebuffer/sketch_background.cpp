/*
 * Fits the app's background picture to the sketch's axes before a render and fills it in behind
 * the underlay afterwards. Both steps rely on the top byte of a pixel: PrepareSketchBackground
 * sets it to 0xFF, drawing the underlay clears it, and CompositeSketchBackground replaces what is
 * still nonzero.
 */
#include "kit/plot/framebuffer/sketch_background.h"

#include <cstdint>

#include "kit/core/app_core.h"
#include "kit/pictures/plot_background.h"
#include "kit/core/quant.h"
#include "decimal/zq.h"
#include "ui/gfx/bitmap.h"

namespace {

// Where a value lies on an axis, in 1/128 pixel from the plot area's first pixel.
int64_t PlotQuant(const ToQuant &axis, const zqreal &v) {
  // The sums saturate, so a picture edge far outside the window stays far outside instead of
  // wrapping round to the other side.
  const long q = zq::SaturatingAdd(zq::FloorToLong(axis.Quant(v)), axis.offset * ToQuant::quant_scale);
  return zq::SaturatingAdd(q, -ToQuant::quant_pix_shift * ToQuant::quant_scale);
}

}  // namespace

bool PrepareSketchBackground(const TImageAsBackground &bim, const Mapper &mapper, Cbitmap &picture,
                             unsigned background) {
  const long width = picture.width, height = picture.height;
  CApp *app = CurrentApp();
  if (ImageChoose::HasNone(bim, app)) {
    ImageChoose::clean(bim);
    return false;
  }
  ImageChoose::TPlacement place{width, height, background, 0, 0, 0, 0};
  const int64_t x0 = PlotQuant(mapper.horiz, bim.ImageExtend[0]), x1 = PlotQuant(mapper.horiz, bim.ImageExtend[1]);
  const int64_t y0 = PlotQuant(mapper.vert, bim.ImageExtend[2]), y1 = PlotQuant(mapper.vert, bim.ImageExtend[3]);
  // The two ends are sorted because an axis that runs against the pixel order maps the first
  // extent to the larger coordinate.
  place.left = x0 < x1 ? x0 : x1;
  place.right = x0 < x1 ? x1 : x0;
  place.top = y0 < y1 ? y0 : y1;
  place.bottom = y0 < y1 ? y1 : y0;
  // On a false answer the sketch's pixels have not been touched.
  if (!ImageChoose::ViewWindowChanged(bim, app, place)) return false;
  // Left see-through, so that the picture shows wherever the underlay draws nothing.
  if (picture.pixels != nullptr)
    for (long i = 0; i < picture.width * picture.height; ++i) picture.pixels[i] = 0xFF000000u;
  return true;
}

void CompositeSketchBackground(const TImageAsBackground &bim, Cbitmap &picture, unsigned background) {
  long left = 0, top = 0;
  const Cbitmap *prepared = ImageChoose::PreparedBitmap(bim, &left, &top);
  if (picture.pixels == nullptr) return;
  for (long y = 0; y < picture.height; ++y) {
    unsigned *row = picture.pixels + y * picture.width;
    const bool rowIn = prepared != nullptr && y >= top && y < top + prepared->height;
    for (long x = 0; x < picture.width; ++x) {
      if ((row[x] >> 24) == 0) continue;  // drawn by the underlay
      const bool in = rowIn && x >= left && x < left + prepared->width;
      // Masking off the top byte makes the background opaque, so a second pass would leave this
      // pixel alone.
      row[x] = in ? prepared->pixels[(y - top) * prepared->width + (x - left)] : (background & 0x00FFFFFF);
    }
  }
}
