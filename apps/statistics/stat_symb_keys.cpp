#include "apps/statistics/stat_symb_keys.h"

#include <cwchar>

#include "kit/plot/items/scatter_marks.h"
#include "runtime/resfile.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"
#include "widgets/chooser/choose2_obj.h"
#include "widgets/draw_util.h"
#include "widgets/eqlist/eq_list.h"

namespace StatSymbKeys {

namespace {

constexpr THelpID ItemHelp = 1476;
// A column name shows with at most this many characters.
constexpr size_t NameRoom = 32;

// ---- The column names ---------------------------------------------------------------------------

// The chooser's one item, standing for every column: its text is the column's name, copied out of
// the set (whose name text lives only until the next call).
const wchar_t *ColumnText(CChoose2 *chooser, long n) {
  static wchar_t name[NameRoom + 1];
  const auto *set = chooser != nullptr ? static_cast<const TStatDat *>(chooser->userData) : nullptr;
  name[0] = 0;
  if (set != nullptr && n >= 0 && n < set->ColumnCount()) {
    wcsncpy(name, set->ColumnName(n), NameRoom);
    name[NameRoom] = 0;
  }
  return name;
}
long ColumnCount(CChoose2 *chooser, const TChoose2Obj *) {
  const auto *set = chooser != nullptr ? static_cast<const TStatDat *>(chooser->userData) : nullptr;
  return set != nullptr ? set->ColumnCount() : 0;
}

constexpr TChoose2Item ColumnItem = {{Choose2Header(kChooseItem, 0, ItemHelp), nullptr}, ColumnText, 0, nullptr};
const TChoose2Container ColumnNames =
    TChoose2Container::Clones<ColumnItem>(Choose2Header(kChooseContainer, NamesLabel, ItemHelp), nullptr, ColumnCount);

// The chosen name goes to the window the chooser returns to, as typed text.
long ColumnEvent(CChoose2 *chooser, long event, void *param) {
  if (event != kChooseEvChoose) return event;
  const long n = static_cast<long>(reinterpret_cast<intptr_t>(param));
  wchar_t name[NameRoom + 1];
  wcsncpy(name, ColumnText(chooser, n), NameRoom);
  name[NameRoom] = 0;
  chooser->CloseAll();
  if (name[0] != 0 && Desktop != nullptr && Desktop->keyTarget != nullptr) {
    TTextEvent typed{};
    typed.type = msgText;
    typed.text = name;
    Desktop->keyTarget->TextEvent(&typed);
  }
  // The list and the command line it may have opened paint again where the chooser lay.
  if (Desktop != nullptr) Cwindow::RepaintClanOf(Desktop);
  return 0;
}

// ---- The marks ----------------------------------------------------------------------------------

constexpr long MarkCell = 24;

// A cell of the grid: the mark centred in the theme's colours, framed twice while selected.
bool MarkDraw(const TChoose2Obj *obj, Cbitmap *b, long x, long y, long width, long height, long flags, long) {
  const unsigned fg = GetColorFG(), bg = GetColorBG();
  WFill(b, x, y, width, height, bg);
  if ((flags & kChooseDrawSelected) != 0)
    for (long inset = 0; inset < 2; ++inset) {
      WHLine(b, x + inset, x + width - 1 - inset, y + inset, fg);
      WHLine(b, x + inset, x + width - 1 - inset, y + height - 1 - inset, fg);
      WVLine(b, x + inset, y + inset, y + height - 1 - inset, fg);
      WVLine(b, x + width - 1 - inset, y + inset, y + height - 1 - inset, fg);
    }
  DrawMark(*b, long(static_cast<const TChoose2GridItem *>(obj)->spare), x, y, width, height);
  return true;
}
const TChoose2Callbacks MarkCallbacks = {nullptr, MarkDraw, nullptr, nullptr, nullptr};

constexpr TChoose2GridItem Mark(uintptr_t type) {
  return {{Choose2Header(kChooseGridItem), &MarkCallbacks}, nullptr, type, 0};
}
constexpr TChoose2GridItem Marks[ScatterMarks::kCount] = {Mark(0), Mark(1), Mark(2), Mark(3), Mark(4),
                                                          Mark(5), Mark(6), Mark(7), Mark(8)};
const TChoose2Obj *MarkAt(CChoose2 *, long n) { return n >= 0 && n < ScatterMarks::kCount ? &Marks[n] : nullptr; }

const TChoose2GridContainer MarkGrid = {{{Choose2Header(kChooseGridContainer), nullptr},
                                         nullptr,
                                         ScatterMarks::kCount,
                                         MarkAt,
                                         nullptr,
                                         nullptr,
                                         0,
                                         nullptr},
                                        MarkCell,
                                        MarkCell,
                                        3,
                                        3};

// What a chooser of a cell's value keeps as its user data: the cell it sets and, for a list of
// named values, the names. The chooser ends it as it closes.
struct TTarget {
  long entry = -1, item = -1;
  const TEQListItem *cell = nullptr;
  TStringID (*nameOf)(long n) = nullptr;
  long count = 0;
};
const TTarget *TargetOf(CChoose2 *chooser) {
  return chooser != nullptr ? static_cast<const TTarget *>(chooser->userData) : nullptr;
}

// The chosen value n becomes the target cell's choice.
long ChoiceEvent(CChoose2 *chooser, long event, void *param) {
  if (event == kChooseEvClosing) {
    delete TargetOf(chooser);
    chooser->userData = nullptr;
    return event;
  }
  if (event != kChooseEvChoose) return event;
  const long n = static_cast<long>(reinterpret_cast<intptr_t>(param));
  auto *list = dynamic_cast<CEQList *>(chooser->GetPreviousWindow());
  // The cell is taken before the chooser closes, which ends its record.
  const TTarget target = TargetOf(chooser) != nullptr ? *TargetOf(chooser) : TTarget{};
  chooser->CloseAll();
  if (target.cell == nullptr || target.cell->setChoice == nullptr) return 0;
  target.cell->setChoice(target.entry, target.item, n);
  if (list != nullptr) {
    list->CalcHeightsAndWidths();
    list->flags |= Cwindow::kRepaint;
  }
  return 0;
}

// ---- Named values -------------------------------------------------------------------------------

const wchar_t *NamedText(CChoose2 *chooser, long n) {
  const TTarget *named = TargetOf(chooser);
  const bool listed = named != nullptr && named->nameOf != nullptr && n >= 0 && n < named->count;
  const wchar_t *text = listed ? CResourceFile::StringFromID(named->nameOf(n), 0) : nullptr;
  return text != nullptr ? text : L"";
}
long NamedCount(CChoose2 *chooser, const TChoose2Obj *) {
  const TTarget *named = TargetOf(chooser);
  return named != nullptr ? named->count : 0;
}

constexpr TChoose2Item NamedItem = {{Choose2Header(kChooseItem, 0, ItemHelp), nullptr}, NamedText, 0, nullptr};
const TChoose2Container NamedValues =
    TChoose2Container::Clones<NamedItem>(Choose2Header(kChooseContainer, 0, ItemHelp), nullptr, NamedCount);

}  // namespace

CChoose2 *ChooseNamed(CEQList *list, long entry, long item, TStringID (*nameOf)(long n), long count) {
  const TEQListItem *cell = list != nullptr ? list->Definition()->GetEqListItem(entry, item) : nullptr;
  if (cell == nullptr || Desktop == nullptr || nameOf == nullptr || count <= 0) return nullptr;
  const long current = cell->currentChoice != nullptr ? cell->currentChoice(entry, item) : 0;
  return NamedValues.NewOnDesktop(ChooseKey, ChoiceEvent, current >= 0 && current < count ? current : 0,
                                  new TTarget{entry, item, cell, nameOf, count}, 0);
}

void DrawMark(Cbitmap &target, long type, long x, long y, long width, long height) {
  ScatterMarks::Draw(target, ScatterMarks::Glyph(type), x + width / 2, y + height / 2, GetColorFG(), GetColorBG());
}

CChoose2 *ChooseColumnName(const TStatDat *set, long key) {
  if (set == nullptr || Desktop == nullptr) return nullptr;
  return ColumnNames.NewOnDesktop(key, ColumnEvent, 0, const_cast<TStatDat *>(set), 0);
}

CChoose2 *ChooseMark(CEQList *list, long entry, long item) {
  const TEQListItem *cell = list != nullptr ? list->Definition()->GetEqListItem(entry, item) : nullptr;
  if (cell == nullptr || Desktop == nullptr) return nullptr;
  const long current = cell->currentChoice != nullptr ? cell->currentChoice(entry, item) : 0;
  CChoose2 *grid = MarkGrid.NewOnDesktop(list->CellX(entry, item), list->CellBottom(entry, item), ChoiceEvent,
                                         current >= 0 && current < ScatterMarks::kCount ? current : 0);
  // The grid draws without its record; it takes it for the choice and ends it as it closes.
  grid->userData = new TTarget{entry, item, cell};
  return grid;
}

}  // namespace StatSymbKeys
