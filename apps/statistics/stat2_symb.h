// The two-variable app's Symbolic view: for each analysis S1 to S5 a line of its check mark, name,
// independent and dependent column formulas and colour; a line of its frequency formula (for the
// fit types that honour one); a line of its fit type; a line of its fit formula (the fitted
// equation, the type's template, or a fit the user typed); and a line of its scatter mark and the
// mark's colour.
#pragma once

#include "apps/statistics/stat2_app.h"
#include "apps/statistics/stat_symb_cells.h"
#include "widgets/eqlist/eq_list.h"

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

// The view's cells, and what opening it does to the block: it forgets the stored statistics, which
// are computed again when next asked for.
extern const TEQList List;
void Opening(TStat2Data &d);
// The view (Start, Exit, and the open list, Current, or null).
using View = TStatSymbView<TStat2Data, List, Opening>;

}  // namespace Statistics2Var::Symb
