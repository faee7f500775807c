// The two-variable app's Symbolic view: for each analysis S1 to S5 a line of its check mark, name,
// independent and dependent column formulas and colour; a line of its frequency formula (for the
// fit types that honour one); a line of its fit type; a line of its fit formula (the fitted
// equation, the type's template, or a fit the user typed); and a line of its scatter mark and the
// mark's colour.
#pragma once

#include "widgets/eqlist/eq_list.h"

struct TView;

namespace Statistics2Var::Symb {

// The cells of an entry, in the list's order (five a line).
enum : long {
  IndepCell = 2,
  DepenCell = 3,
  ColourCell = 4,
  FreqLabelCell = 6,
  FreqCell = 7,
  FitTypeCell = 12,
  FitCell = 17,
  MarkCell = 22,
  MarkColourCell = 24
};

void Start(const TView *view);
void Exit(const TView *next);
// The open list, or null.
CEQList *Current();

}  // namespace Statistics2Var::Symb
