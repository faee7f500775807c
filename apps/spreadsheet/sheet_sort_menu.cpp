// The sort menu of a selected block: one entry a column of the block, each opening the two orders.
#include <cstdint>
#include <string>

#include "kit/core/app_core.h"
#include "apps/spreadsheet/sheet_sort.h"
#include "apps/spreadsheet/sheet_view.h"
#include "runtime/resfile.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"
#include "widgets/chooser/choose2_obj.h"
#include "widgets/chooser/choose2_place.h"

namespace spreadsheet {

namespace {

constexpr TStringID SortTitleId = 18, ColumnWordId = 5694, AscendingId = 5699, DescendingId = 5700;

// The block's columns the menu was opened for: first | last << 16 in the outermost chooser.
long FirstColumn(CChoose2 *chooser) {
  CChoose2 *top = chooser != nullptr ? chooser->GetTopChooseParent() : nullptr;
  return top != nullptr ? long(reinterpret_cast<uintptr_t>(top->userData) & 0xFFFF) : 1;
}
long LastColumn(CChoose2 *chooser) {
  CChoose2 *top = chooser != nullptr ? chooser->GetTopChooseParent() : nullptr;
  return top != nullptr ? long(reinterpret_cast<uintptr_t>(top->userData) >> 16 & 0xFFFF) : 1;
}

// "Column" and the header's name, else the column's letters.
const wchar_t *SortColumnText(CChoose2 *chooser, long index) {
  TGridMenus *menus = GridMenus();
  if (menus == nullptr) return L"";
  std::wstring &columnText = menus->columnText;
  const long column = FirstColumn(chooser) + index;
  const TSpreadsheet *s = CurrentSheet();
  const wchar_t *word = CResourceFile::StringFromID(ColumnWordId, 0);
  columnText = word != nullptr ? word : L"";
  columnText += L' ';
  const TSpreadsheet::TCell *h = s != nullptr ? s->find(0, column) : nullptr;
  if (h != nullptr && h->Name[0] != 0) {
    columnText += h->Name;
  } else {
    wchar_t name[4];
    ColNumToName(name, column);
    columnText += name;
  }
  return columnText.c_str();
}

const TChoose2Item Ascending = {{Choose2Header(kChooseItem, AscendingId), nullptr}, nullptr, 0, nullptr};
const TChoose2Item Descending = {{Choose2Header(kChooseItem, DescendingId), nullptr}, nullptr, 0, nullptr};
const TChoose2Obj *const Orders[] = {&Ascending, &Descending};
const TChoose2Container ColumnMenu = {
    {Choose2Header(kChooseContainer), nullptr}, Orders, 2, nullptr, nullptr, SortColumnText, 0, nullptr};

// Every column of the block opens the same submenu; its text and the chosen order read the column
// from the menu's place.
const TChoose2Obj *GetSortColumnItem(CChoose2 *, long) { return &ColumnMenu; }
long GetSortColumnCount(CChoose2 *chooser, const TChoose2Obj *) {
  return LastColumn(chooser) - FirstColumn(chooser) + 1;
}

const TChoose2Container SortMenu = {{Choose2Header(kChooseContainer, SortTitleId), nullptr},
                                    nullptr,
                                    0,
                                    GetSortColumnItem,
                                    GetSortColumnCount,
                                    nullptr,
                                    0,
                                    nullptr};

// An order chosen in a column's submenu sorts the block by that column.
long SortRows(CChoose2 *chooser, long event, void *) {
  if (event != kChooseEvChoose || chooser == nullptr || chooser->root != &ColumnMenu) return event;
  CChoose2 *columns = chooser->GetTopChooseParent();
  const long column = FirstColumn(chooser) + (columns != nullptr ? columns->Selected() : 0);
  const bool descending = chooser->Selected() == 1;
  chooser->CloseAll();
  TSpreadsheet *s = CurrentSheet();
  if (s == nullptr) return 0;
  SortBlock(s, column, descending);
  MarkChanged(CurrentApp());
  if (Desktop != nullptr) Cwindow::RepaintClanOf(Desktop);
  return 0;
}

}  // namespace

void OpenSortMenu(TSpreadsheet *s, long softKey) {
  if (s == nullptr || Desktop == nullptr) return;
  long r1, c1, r2, c2;
  s->GetSelection(r1, c1, r2, c2);
  if (c1 == 0 && c2 == 0) {
    c1 = 1;
    c2 = s->MaxCol();
  }
  if (c1 < 1) c1 = 1;
  const uintptr_t columns = uintptr_t(c1) | uintptr_t(c2) << 16;
  new CChoose2MenuSelection(Desktop, &SortMenu, SortRows, softKey, 0, reinterpret_cast<void *>(columns), 0);
}

}  // namespace spreadsheet
