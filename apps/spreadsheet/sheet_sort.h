// Sorting the rows of a block of the sheet by the values of one of its columns.
#pragma once

#include "apps/spreadsheet/sheet.h"
#include "objects/eval/zqobj.h"

namespace spreadsheet {

// Negative, 0 or positive: no value first, strings by code point, reals by value, a string
// against another value by the other's printed text, lists element by element (a prefix first);
// anything else is equal.
int CompareValues(const TZQObj *a, const TZQObj *b);

// A row of the block before the sort and the value of its key cell.
struct TSortItem {
  long row;
  zqObj key;
};

// The key values of two sort items in their order (CompareAscending) or the reverse
// (CompareDescending).
int CompareAscending(const TSortItem &a, const TSortItem &b);
int CompareDescending(const TSortItem &a, const TSortItem &b);

// Two cells by row, then column.
int CompareCellPositions(const TSpreadsheet::TCell &a, const TSpreadsheet::TCell &b);

// Reorders the rows of the selected block (the cursor cell without a selection; whole columns
// take rows 1 to the last used one) by the values of column keyColumn, evaluated once each. The
// block's cells move with their formats, formulas with their relative references shifted by the
// move; cells outside the block's columns stay.
void SortBlock(TSpreadsheet *s, long keyColumn, bool descending);

// Opens the sort menu of the selected block over soft key softKey (0 to 5): an entry a column,
// each with the ascending and descending orders.
void OpenSortMenu(TSpreadsheet *s, long softKey);

}  // namespace spreadsheet
