// The one-variable app's Symbolic view: for each analysis H1 to H5 a line of its check mark, name,
// data formula and colour, a line of its frequency formula (for the plot types that use one) and a
// line of its plot type and option (the option for the types that have one).
#pragma once

#include "apps/statistics/stat1_app.h"
#include "apps/statistics/stat_symb_cells.h"
#include "widgets/eqlist/eq_list.h"

namespace Statistics1Var::Symb {

// The cells of an entry, in the list's order (four a line).
enum : long { DataCell = 2, ColourCell = 3, FreqLabelCell = 5, FreqCell = 6, TypeCell = 10, OptionCell = 11 };

// The view's cells, and what opening it does to the block: it forgets that the statistics follow
// the data.
extern const TEQList List;
void Opening(TStat1Data &d);
// The view (Start, Exit, and the open list, Current, or null).
using View = TStatSymbView<TStat1Data, List, Opening>;

}  // namespace Statistics1Var::Symb
