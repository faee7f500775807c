/*
 * Turns a CAS value into a small picture by collecting its shapes through a hook, measuring them,
 * choosing a window and painting. Measure must run before SetGraphicView, which reads the sums it
 * gathers. The frame is painted first, then the axes, and the shapes last so that they lie on top.
 */
#include "eqw/viewer/graphic_thumbnail.h"

#include "eqw/hooks.h"
#include "eqw/viewer/graphic_gen.h"
#include "ui/gfx/bitmap.h"
#include "ui/gfx/theme.h"

namespace {

constexpr long kThumbnailSide = 66;
constexpr long kFrame = 1;
constexpr long kInside = kThumbnailSide - 2 * kFrame;
constexpr unsigned kSeeThrough = 0xFF000000u;

// The axes through the origin, where the origin's row or column lies inside the frame.
void DrawAxes(const TIsAGraphicGen& t, Cbitmap* b, unsigned colour) {
  long column, row;
  // PixelOf sets column only when it succeeds, so it is tested first. A single sample at 0 gives
  // viewLeft -1 and scaleX 32, hence column 32.
  if (PixelOf((0 - t.viewLeft) * t.scaleX, column) && column >= 0 && column < kInside)
    b->Line(kFrame + column, kFrame, 0, kFrame + column, kFrame + kInside - 1, 0, colour, colour, nullptr);
  if (PixelOf((0 - t.viewTop) * t.scaleY, row) && row >= 0 && row < kInside)
    b->Line(kFrame, kFrame + row, 0, kFrame + kInside - 1, kFrame + row, 0, colour, colour, nullptr);
}

}  // namespace

Cbitmap* GraphicThumbnail(const TCasValue* value) {
  if (EqwHooks.objects.collectGraphic == nullptr) return nullptr;
  TIsAGraphicGen graphic;
  graphic.margin = kFrame;
  if (!EqwHooks.objects.collectGraphic(value, graphic.shapes)) return nullptr;
  graphic.Measure();
  SetGraphicView(graphic, int(kInside), int(kInside));
  auto* thumbnail = new Cbitmap(nullptr, 0, 0, kThumbnailSide, kThumbnailSide);
  // A bitmap object can exist without its pixel buffer; it is then deleted and null returned.
  if (thumbnail->pixels == nullptr) {
    delete thumbnail;
    return nullptr;
  }
  const unsigned foreground = GetColorFG();
  thumbnail->Rect(0, 0, kThumbnailSide, kThumbnailSide, foreground, kSeeThrough);
  DrawAxes(graphic, thumbnail, foreground);
  graphic.draw(thumbnail);
  return thumbnail;
}
