// The cells both statistics apps' Symbolic views build their equation lists from: a cell of a
// kind, the analysis' check mark, a fixed label, the analysis colour, the list's title, and the
// search for the view's own list among the desktop's windows.
#pragma once

#include "kit/curve/graphing_symb.h"
#include "widgets/eqlist/eq_list.h"

template <class TData>
struct TStatSymbCells {
  using Cells = TGraphingSymbCells<TData>;

  static constexpr TEQListItem Cell(TEQListItem::TKind kind, uint8_t focusable, uint8_t weight, uint8_t order) {
    TEQListItem i{};
    i.kind = kind;
    i.focusable = focusable;
    i.weight = weight;
    i.order = order;
    return i;
  }
  static constexpr TEQListItem CheckCell() {
    TEQListItem i = Cell(TEQListItem::Check, 0, 0, 0);
    i.checked = Cells::IsCheckedCB;
    return i;
  }
  static constexpr TEQListItem Label(TStringID id, uint8_t order = 1) {
    TEQListItem i = Cell(TEQListItem::Label, 0, 0, order);
    i.labelId = id;
    return i;
  }
  static constexpr TEQListItem ColourCell(uint8_t order) {
    TEQListItem i = Cell(TEQListItem::Choice, 1, 1, order);
    i.choiceText = Cells::template GetColorTextCB<0>;
    i.setChoice = Cells::template SetColorByGridIndexCB<0>;
    i.currentChoice = Cells::template GetGridIndexForColorCB<0>;
    i.choiceCount = Cells::ColourCount;
    i.resetChoice = Cells::template ResetColorCB<0>;
    i.colourOf = Cells::template GetGridColorCB<0>;
    i.choiceColours = ColorLoop;
    return i;
  }
  static const wchar_t *Title(CEQList *list, TStringID title, CStrScaff_NC &out, const TEQList *) {
    return Cdialog::GetAppDialogTitle(list, title, out);
  }
  // The list of the app's analyses, each an entry of linesPerEntry lines of itemsPerLine cells.
  static constexpr TEQList AnalysesList(const TEQListItem *const *items, uint8_t itemsPerLine, uint8_t linesPerEntry,
                                        uint8_t (*isEnabled)(long entry, long item)) {
    TEQList l{};
    l.title = 48;
    l.titleBuilder = Title;
    l.helpId = TData::Help.symb;
    l.entryCount = uint8_t(TData::CAT::NbAnalyses);
    l.itemsPerLine = itemsPerLine;
    l.linesPerEntry = linesPerEntry;
    l.toggleCheck = Cells::ToggleGroupCheckCB;
    l.items = items;
    l.isEnabled = isEnabled;
    return l;
  }
};

// The desktop's window of the list class TList, or null.
template <class TList>
TList *StatSymbListOnDesktop() {
  if (Desktop == nullptr) return nullptr;
  for (Cbitmap *w = Desktop->firstChild; w != nullptr; w = w->nextSibling)
    if (auto *list = dynamic_cast<TList *>(w)) return list;
  return nullptr;
}

// The list window of a statistics app's Symbolic view, of a class of the app's block's own, by
// which the view finds it among the desktop's windows.
template <class TData>
class TStatSymbList final : public CEQList {
 public:
  using CEQList::CEQList;
};

// The Symbolic view of a statistics app: the list `List` in a window of the app's own list class
// (by which the view finds it on the desktop), opened over the current app's block once `opening`
// prepared the block.
template <class TData, const TEQList &List, void (*Opening)(TData &)>
struct TStatSymbView {
  using TList = TStatSymbList<TData>;
  static CEQList *Current() { return StatSymbListOnDesktop<TList>(); }
  static void Exit(const TView *) { delete Current(); }
  static void Start(const TView *) {
    Exit(nullptr);
    TData *d = TGraphingKit<TData>::Current();
    if (Desktop == nullptr || d == nullptr) return;
    Opening(*d);
    Cbitmap::CPlan plan(0u);
    new TList(plan, &List, false);
  }
};
