// The vertical scroll bar.
#include "ui/windows/menu.h"
#include "ui/gfx/theme.h"
#include "ui/windows/scroll_bar.h"

namespace {

void Column(Cbitmap* b, long x, long y0, long y1, unsigned colour) {
  if (y1 >= y0) b->SetPixels(x, y0, 1, y1 - y0 + 1, colour);
}

}  // namespace

long CVScrollBar::ThumbLength(long height, long total, long visible) {
  long thumb = height * visible / total;
  return thumb < kMinThumb ? kMinThumb : thumb;
}

long CVScrollBar::ThumbTop(long height, long total, long pos, long visible) {
  return pos * (height - ThumbLength(height, total, visible)) / (total - visible);
}

bool CVScrollBar::draw(Cbitmap* b, long x, long y, long h, long total, long pos, long visible, unsigned bg) {
  if (visible >= total) return false;
  if (pos < 0 || pos >= total) {
    b->SetPixels(x, y, kWidth, h, bg);
    return true;
  }
  const unsigned thumbColour = ThemeColour(kThemeDisabledText);
  long thumb = ThumbLength(h, total, visible);
  long top = ThumbTop(h, total, pos, visible);
  long bottom = y + h - 1;
  Column(b, x, y, bottom, bg);
  Column(b, x + 4, y, bottom, bg);
  Column(b, x + 1, y, y + top, bg);
  Column(b, x + 3, y, y + top, bg);
  if (top > 0) Column(b, x + 2, y, y + top - 1, bg);
  if (pos + visible < total) {
    b->SetPixels(x + 1, y + top + 1, 3, thumb - 1, thumbColour);
    b->SetPixel(x + 2, y + top, thumbColour);
    b->SetPixel(x + 2, y + top + thumb, thumbColour);
    Column(b, x + 1, y + top + thumb, bottom, bg);
    Column(b, x + 3, y + top + thumb, bottom, bg);
    Column(b, x + 2, y + top + thumb + 1, bottom, bg);
  } else {
    b->SetPixels(x + 1, y + top + 1, 3, h - top - 2, thumbColour);
    b->SetPixel(x + 2, y + top, thumbColour);
    b->SetPixel(x + 2, bottom, thumbColour);
    b->SetPixel(x + 1, bottom, bg);
    b->SetPixel(x + 3, bottom, bg);
  }
  return true;
}

bool CVScrollBar::Draw() {
  return DrawWithHooks([&] { draw(this, 0, 0, height, scrollTotal, scrollPos, scrollVisible, GetColorBG()); });
}
