// Graphic notices, key-cancelled waits, word wrapping and the title-bar progress bar.
#include "calc/core/screen_utils.h"

#include <cstdlib>
#include <cstring>

#include "calc/core/calc.h"
#include "runtime/platform_busy.h"
#include "ui/events/message_queue.h"
#include "ui/gfx/text.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/desktop.h"

namespace {

constexpr uint32_t NoDelayBit = kSettingsNoDelay;
constexpr unsigned GraphicDelayMs = 500;
// Without a calculator the colour falls back to 0; the index itself is not checked, so callers
// pass one that lies within themeColors.
unsigned Theme(int index) { return Calc != nullptr ? Calc->services.themeColors[index] : 0; }

}  // namespace

bool CalcNoDelay() { return Calc != nullptr && (Calc->calcData.VariousFlagsBitField & NoDelayBit) != 0; }

void DisplayGraphicDelay(const TBitmap *graphic) {
  if (CalcNoDelay() || graphic == nullptr || Desktop == nullptr) return;
  const long w = graphic->width, h = graphic->height;
  const long x = (Desktop->width - w) / 2, y = (Desktop->height - h) / 2;
  // The pixels under the graphic are copied before it is drawn, so that the last Blit can put them
  // back.
  Cbitmap saved(nullptr, 0, 0, w, h);
  saved.Blit(0, 0, w, h, Desktop, x, y, w, h, 0xFFFFFFFF, 0, 0);
  Desktop->Blit(x, y, w, h, graphic, 0, 0, w, h, 0xFF000000, 0, 0);
  PlatformBusy(false, nullptr, 0);
  TMessage key;
  // Without a message queue there is no wait, and the graphic is removed as soon as it was drawn.
  if (MessageQueue != nullptr) MessageQueue->IsThereAKeyInTheQueue(GraphicDelayMs, key, false, false);
  Desktop->Blit(x, y, w, h, &saved, 0, 0, w, h, 0xFFFFFFFF, 0, 0);
}

long WaitOrKeyCancel(unsigned ms) {
  PlatformBusy(false, nullptr, 0);
  // The result -1 covers a timeout, the no-delay state and a missing queue alike.
  if (CalcNoDelay() || MessageQueue == nullptr) return -1;
  TMessage key;
  if (!MessageQueue->IsThereAKeyInTheQueue(ms, key, false, false)) return -1;
  return key.event.key.key;
}

void DrawProgressBarInHeader(Cbitmap *screen, bool upper, long value, long total) {
  if (screen == nullptr || total <= 0) return;
  if (value < 0) value = 0;
  if (value > total) value = total;
  const long top = upper ? 1 : 10;
  // Integer division gives 0 to 30 for a track of 29 pixels, so the bar is full slightly before
  // the end: 50 of 100 lights 15 pixels and leaves 14, while 97 of 100 already gives 29.
  const long filled = value * 30 / total;
  const long track = 29;
  const long bar = filled < track ? filled : track;
  // The frame spans columns 1 to 31 and rows top to top + 7; the bar and the rest of the track
  // share the 29 by 6 pixels inside it.
  screen->SetPixels(1, top, 31, 1, Theme(0));
  screen->SetPixels(1, top + 7, 31, 1, Theme(6));
  screen->SetPixels(1, top + 1, 1, 7, Theme(0));
  screen->SetPixels(31, top + 1, 1, 6, Theme(6));
  if (bar > 0) screen->SetPixels(2, top + 1, bar, 6, Theme(4));
  if (bar < track) screen->SetPixels(2 + bar, top + 1, track - bar, 6, Theme(7));
}
