// The Sequence app's Symbolic view: per sequence its check mark, the rows of its first term U(N0),
// its second term U(N0+1) and its general term, each under a label that names the index, its
// colour, the form of the general term and its start index N0.
#pragma once

#include "kit/core/app_types.h"
#include "widgets/eqlist/eq_list.h"

namespace Sequence::Symb {

// The cells of one sequence's entry, four to a line.
enum : long {
  CellCheck = 0,
  CellFirstLabel = 1,
  CellFirst = 2,
  CellColour = 3,
  CellSecondLabel = 5,
  CellSecond = 6,
  CellGeneralLabel = 9,
  CellGeneral = 10,
  CellStartLabel = 13,
  CellStart = 14,
  CellForm = 15,
  CellsPerLine = 4,
  Lines = 4,
};

// The label of a term's row: "U1(" with the index (N0, N0 + 1, or N with +1 or +2 in the forward
// form) and ")=".
const wchar_t *TermRowLabel(long group, long item, wchar_t *buf, long room);

extern const TEQList symb_list;

void Start(const TView *view);
void Exit(const TView *next);
// The open list, or null.
CEQList *Current();

}  // namespace Sequence::Symb
