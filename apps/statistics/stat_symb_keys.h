// What both statistics apps' Symbolic views offer beside their cells: the names key, which opens a
// chooser of the data set's column names and types the chosen one into the formula, and the
// chooser of the scatter marks, whose cells draw the marks.
#pragma once

#include "kit/curve/graphing_kit.h"
#include "kit/data/stat_data.h"
#include "ui/windows/menu.h"

class CChoose2;
class Cbitmap;
class CEQList;

namespace StatSymbKeys {

// The label of the names key.
inline constexpr TStringID NamesLabel = 1567;

// Opens the chooser of the set's column names (the ten columns, then the further ones) above soft
// key `key`; the chosen name is typed into the desktop's key target. Null without a set.
CChoose2 *ChooseColumnName(const TStatDat *set, long key);

// The names key of the app of data block TData (its data set in numb.dat).
template <class TData>
bool NamesClick(const TMenuItem *, long key) {
  const TData *d = TGraphingKit<TData>::Current();
  ChooseColumnName(d != nullptr ? &d->numb.dat : nullptr, key);
  return true;
}
template <class TData>
inline constexpr TMenuItem NamesKey{nullptr, NamesLabel, NamesClick<TData>, nullptr};

// The marks in a 3 by 3 grid dropped down under a choice cell of the list, on the cell's current
// mark; choosing one sets the cell's choice to its mark type.
CChoose2 *ChooseMark(CEQList *list, long entry, long item);
// Mark type `type` centred in the rectangle, in the theme's colours, as the grid shows it.
void DrawMark(Cbitmap &target, long type, long x, long y, long width, long height);

// The soft key a choice cell's chooser opens above (its Choose key).
inline constexpr long ChooseKey = 0;

// The list of a choice cell's count values, value n named by string nameOf(n), dropped down on the
// cell's current value; choosing one sets the cell's choice to its index.
CChoose2 *ChooseNamed(CEQList *list, long entry, long item, TStringID (*nameOf)(long n), long count);

}  // namespace StatSymbKeys
