// The cells both statistics apps' Symbolic views build their equation lists from: a cell of a
// kind, the analysis' check mark, a fixed label, the analysis colour, the list's title, and the
// search for the view's own list among the desktop's windows.
#pragma once

#include "apps/framework/graphing/graphing_symb.h"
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
};

// The desktop's window of the list class TList, or null.
template <class TList>
TList *StatSymbListOnDesktop() {
  if (Desktop == nullptr) return nullptr;
  for (Cbitmap *w = Desktop->firstChild; w != nullptr; w = w->nextSibling)
    if (auto *list = dynamic_cast<TList *>(w)) return list;
  return nullptr;
}
