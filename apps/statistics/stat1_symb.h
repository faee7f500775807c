// The one-variable app's Symbolic view: for each analysis H1 to H5 a line of its check mark, name,
// data formula and colour, a line of its frequency formula (for the plot types that use one) and a
// line of its plot type and option (the option for the types that have one).
#pragma once

#include "widgets/eqlist/eq_list.h"

struct TView;

namespace Statistics1Var::Symb {

// The cells of an entry, in the list's order (four a line).
enum : long { DataCell = 2, ColourCell = 3, FreqLabelCell = 5, FreqCell = 6, TypeCell = 10, OptionCell = 11 };

void Start(const TView *view);
void Exit(const TView *next);
// The open list, or null.
CEQList *Current();

}  // namespace Statistics1Var::Symb
