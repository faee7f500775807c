// The open-tab form of a chooser's soft key.
#include "widgets/chooser/chooser_menu_item.h"

#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"
#include "widgets/draw_util.h"

bool ChooserTabMenuItem(const TMenuItem* item, long key, Cbitmap* b, long x, long y, long w, long h) {
  const wchar_t* label = item ? item->GetText() : nullptr;
  if (!label || !*label) return false;
  // The focus may sit in a submenu, so the search climbs to the top chooser, whose menuKey is
  // compared with this key.
  CChoose2* chooser = Desktop ? dynamic_cast<CChoose2*>(Desktop->keyTarget) : nullptr;
  if (chooser) chooser = chooser->GetTopChooseParent();
  if (!chooser || chooser->menuKey != key) return ChooserMenuItem(item, key, b, x, y, w, h);
  unsigned fg = GetColorFG();
  Cwindow* behind = chooser->GetPreviousWindow();
  // When the window behind already has the selection colour, the tab takes the background colour
  // instead, so that it still stands out.
  unsigned fill = behind && ChooseSelectionColour(true) == behind->bgColor ? GetColorBG() : ChooseSelectionColour(true);
  b->Rect(x, y, w, h, fg, fill);
  // Filling the top edge between the corners removes the border there, which leaves the tab open
  // towards the chooser.
  WHLine(b, x + 1, x + w - 2, y, fill);
  unsigned div = Cmenu::DivCol();
  // Three divider-coloured pixels and one foreground pixel round off each bottom corner.
  for (long side = 0; side < 2; ++side) {
    long outer = side ? x + w - 1 : x, inner = side ? x + w - 2 : x + 1;
    b->SetPixel(outer, y + h - 2, div);
    b->SetPixel(outer, y + h - 1, div);
    b->SetPixel(inner, y + h - 1, div);
    b->SetPixel(inner, y + h - 2, fg);
  }
  CTextOutFlags flags{w - 2, 0x7FFFFFFF, 0x1803, fg, fill};
  b->TextOut(label, x + 1, y + 3, flags, nullptr, nullptr);
  return true;
}
