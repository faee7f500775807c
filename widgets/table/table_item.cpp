// The cell record, the cache of the laid-out cells and the copy area.
#include <climits>
#include <cstdlib>
#include <cwchar>

#include "eqw/tree.h"
#include "objects/core/object.h"
#include "ui/gfx/theme.h"
#include "widgets/table/table_edit.h"

namespace {
// Manages cell records whose text is copied or borrowed and whose objects are reference-counted,
// keeps them in a cache that deletes what it was given, and maps copy-area indexes to table ones.
constexpr int kThemeFG = 0, kThemeBG = 2;
}  // namespace

CTableEdit::CItem::CItem() : textColor(ThemeColour(kThemeFG)), bgColor(ThemeColour(kThemeBG)) {}

CTableEdit::CItem::~CItem() {
  if (!borrowed) free(text);
  delete tree;
  TZQObj::Release(object);
}

CTableEdit::CItem* CTableEdit::CItem::OfText(const wchar_t* text, bool borrow) {
  auto* item = new CItem;
  item->borrowed = borrow;
  item->text = borrow ? const_cast<wchar_t*>(text) : (text ? wcsdup(text) : nullptr);
  return item;
}

CTableEdit::CItem* CTableEdit::CItem::OfObject(const TZQObj* obj) {
  auto* item = new CItem;
  if (obj) obj->IncRef();
  item->object = obj;
  return item;
}

CTableEdit::CItem* CTableEdit::CItems::get(long row, long col) const {
  for (CItem* item : items)
    if (item && item->row == row && item->col == col) return item;
  return nullptr;
}

void CTableEdit::CItems::DropRow(long row) {
  for (CItem*& item : items)
    if (item && item->row == row) {
      delete item;
      // The slot stays as null, so count() does not shrink and get() has to skip such slots.
      item = nullptr;
    }
}

void CTableEdit::CItems::Clear() {
  for (CItem* item : items) delete item;
  items.clear();
}

bool CTableEdit::CClipboardArea::ToTable(long& row, long& col) const {
  // The arguments are shifted even when the result is false: with top 3, row 2 becomes 5.
  row += top;
  col += left;
  return Contains(row, col);
}

void CTableEdit::CClipboardArea::MakeEmpty() {
  // Reversed bounds make both counts 0 and Contains false for every cell.
  top = left = LONG_MAX;
  bottom = right = LONG_MIN;
}
