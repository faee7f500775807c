// The drawing commands reach the screen, the picture decoder and the busy indicator through
// BuiltinsHooks.graphics; the apps and the equation writer reach the pictures through their own records.
#include "calc/graphics_wiring.h"

#include <cmath>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/core/grapher_data.h"
#include "kit/core/quant.h"
#include "builtins/builtins_hooks.h"
#include "builtins/graphics.h"
#include "calc/core/calc.h"
#include "calc/core/screen_utils.h"
#include "decimal/convert.h"
#include "eqw/hooks.h"
#include "objects/core/object.h"
#include "ui/windows/desktop.h"

namespace {

Cbitmap *Screen() { return Desktop; }

// The drawing commands hand over whole pixels; anything else counts as the origin.
long WholePixel(double v) { return std::isfinite(v) && std::fabs(v) < 1e15 ? long(v) : 0; }

// Plot coordinates and pixels through the current app's graphics mapper, made for the one
// conversion: the Plot view's own mapping while it is open, else the app's stored window.
void PlotToPixel(double x, double y, double *px, double *py) {
  const CApp::CGraphixPtr mapper;
  TPix_ZQ_Real point;
  fDoubleToZQ(x, &point.x);
  fDoubleToZQ(y, &point.y);
  const TPixL pixel = mapper.graphix->ToPixel(point);
  *px = double(pixel.x);
  *py = double(pixel.y);
}

void PixelToPlot(double px, double py, double *x, double *y) {
  const CApp::CGraphixPtr mapper;
  const TPix_ZQ_Real point = mapper.graphix->FromPixel({WholePixel(px), WholePixel(py)});
  *x = ZQRealToDouble(&point.x);
  *y = ZQRealToDouble(&point.y);
}

void StopBusy() {
  if (Calc != nullptr) Calc->Busy(false, nullptr, 0);
}

// The decoded picture a picture string stood for in the last call.
Cbitmap *lastDecoded = nullptr;

void ForgetDecoded() {
  delete lastDecoded;
  lastDecoded = nullptr;
}

bool PictureOf(const TZQObj *value, TPictureView *out) {
  ForgetDecoded();
  Cbitmap *b = nullptr;
  if (const int n = GraphicNumber(value); n >= 0) {
    b = StoredGraphicsBitmap(n);
  } else {
    b = lastDecoded = StringToPng(value);
  }
  if (b == nullptr || b->pixels == nullptr || (b->formatFlags & 1) != 0) return false;
  *out = {b->width, b->height, reinterpret_cast<const uint32_t *>(b->pixels)};
  return true;
}

}  // namespace

void InstallGraphicsRecords() {
  BuiltinsHooks.graphics.screen = Screen;
  BuiltinsHooks.graphics.plotToPixel = PlotToPixel;
  BuiltinsHooks.graphics.pixelToPlot = PixelToPlot;
  BuiltinsHooks.graphics.decodePicture = PngJpgInRamToCbitmap;
  BuiltinsHooks.graphics.stopBusy = StopBusy;
  AppCore.getTheBitmap = PictureOf;
  EqwHooks.objects.stringToPng = StringToPng;
  EqwHooks.objects.graphicsBitmap = StoredGraphicsBitmap;
}

void ClearGraphicsRecords() {
  EqwHooks.objects.graphicsBitmap = nullptr;
  EqwHooks.objects.stringToPng = nullptr;
  AppCore.getTheBitmap = nullptr;
  BuiltinsHooks.graphics = {};
  ForgetDecoded();
  FreeGraphicsBitmaps();
}
