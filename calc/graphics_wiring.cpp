// The drawing commands reach the screen, the picture decoder and the busy indicator through
// GraphicsHost; the apps and the equation writer reach the pictures through their own records.
#include "calc/graphics_wiring.h"

#include "apps/framework/app_core.h"
#include "builtins/graphics.h"
#include "calc/core/calc.h"
#include "calc/core/screen_utils.h"
#include "eqw/hooks.h"
#include "ui/windows/desktop.h"

namespace {

Cbitmap *Screen() { return Desktop; }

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
  GraphicsHost.screen = Screen;
  GraphicsHost.decodePicture = PngJpgInRamToCbitmap;
  GraphicsHost.stopBusy = StopBusy;
  AppCore.getTheBitmap = PictureOf;
  EqwObjectHooks.stringToPng = StringToPng;
  EqwObjectHooks.graphicsBitmap = StoredGraphicsBitmap;
}

void ClearGraphicsRecords() {
  EqwObjectHooks.graphicsBitmap = nullptr;
  EqwObjectHooks.stringToPng = nullptr;
  AppCore.getTheBitmap = nullptr;
  GraphicsHost = {};
  ForgetDecoded();
  FreeGraphicsBitmaps();
}
