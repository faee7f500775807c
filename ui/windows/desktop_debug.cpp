// Text drawn over every window, for debugging on the screen.
#include <climits>

#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"

void CDesktop::DebugDisplay(const wchar_t* text, long x, long y) {
  // With its children detached for the call nothing covers the desktop's own pixels.
  Cbitmap* children = firstChild;
  short count = childCount;
  firstChild = nullptr;
  childCount = 0;
  const CTextOutFlags options{256, LONG_MAX, 0xA02, GetColorFG(), GetColorBG()};
  TextOut(text, x, y, options, nullptr, nullptr);
  firstChild = children;
  childCount = count;
}
