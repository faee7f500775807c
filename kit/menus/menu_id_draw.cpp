// The two-dimensional items of the command menus: a rewriting command is shown as the formula of
// its descriptive text, laid out by the equation writer and centred in its row.
#include "kit/menus/menu_id_draw.h"

#include "eqw/edit/cache.h"
#include "eqw/tree.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"

namespace {

constexpr long kHotkeyColumn = 7;

const wchar_t *ItemText(const TChoose2Obj *obj) {
  return reinterpret_cast<const wchar_t *>(static_cast<const TChoose2GridItem *>(obj)->spare);
}

CEqw5Tree *Formula(const TChoose2Obj *obj) {
  const wchar_t *text = ItemText(obj);
  TEqwCacheEntry *entry = text != nullptr ? SharedEqwCache().GetCache(text, nullptr) : nullptr;
  return entry != nullptr ? entry->tree : nullptr;
}

// The chooser that draws the item: the one with the keys.
CChoose2 *Drawing() { return Desktop != nullptr ? dynamic_cast<CChoose2 *>(Desktop->keyTarget) : nullptr; }

}  // namespace

bool Draw2DTextSize(CChoose2 *chooser, const TChoose2Obj *obj, long *width, long *height, bool, long) {
  CEqw5Tree *tree = Formula(obj);
  if (tree == nullptr) return false;
  *width = tree->GetWidth() + 4 + (chooser != nullptr && chooser->HotkeysOn() ? kHotkeyColumn : 0);
  *height = tree->GetHeight() + 8;
  return true;
}

bool Draw2DText(const TChoose2Obj *obj, Cbitmap *b, long x, long y, long width, long height, long drawFlags,
                long index) {
  CEqw5Tree *tree = Formula(obj);
  if (tree == nullptr) return false;
  CChoose2 *chooser = Drawing();
  b->SetPixels(x, y, width, height,
               (drawFlags & kChooseDrawSelected) ? ChooseSelectionColour(true) : ChooseListColour());
  long left = x;
  if (chooser != nullptr && chooser->HotkeysOn() && !(drawFlags & kChooseDrawNoHotkeys)) {
    chooser->DrawHotkey(b, x, y, kHotkeyColumn, height, index);
    left += kHotkeyColumn;
  }
  const long w = x + width - left;
  const long dx = left + (w - tree->GetWidth()) / 2, dy = y + (height - tree->GetHeight()) / 2;
  tree->DrawWithin(b, dx, dy, left, y, x + width, y + height, GetColorFG());
  return true;
}
