// The Spreadsheet app's functions, called like built-ins from cells, Home and programs: the sums
// (SUM, AVERAGE), the result blocks and predictors (sheet_blocks.h) and the cell functions
// (ClearCell, CellHasData).
#pragma once

#include <cstdint>

#include "kit/core/app_types.h"
#include "objects/core/vardef.h"

class CApp;

namespace spreadsheet {

// The state AVERAGE keeps in its evaluation frame between its requests.
struct TAverageStruct {
  int64_t argIndex;
  int64_t elementIndex;
  int64_t innerIndex;
  int64_t count;
  int64_t dividing;  // the last request was the division
};

// The next leaf value of a list tree (depth first through nested lists) after skipping *skip
// leaves, *skip then one further; any other object is one leaf. Null when no leaf is left.
const TZQObj *NextSumTerm(const TZQObj *object, long *skip);
// An index range: an integer n (n to n), {a, b} or a + b*i with integral parts (a to b); an end
// of -1 means 0 to the end. False for anything else.
bool ParseIndexRange(const TZQObj *object, long *first, long *last);

TZQObj *SumCB(const TZQVarFuncDef *def, const TZQObj **args, long count);
TZQObj *AverageCB(const TZQVarFuncDef *def, const TZQObj **args, long count);
TZQObj *ClearCellCB(const TZQVarFuncDef *def, const TZQObj **args, long count);
TZQObj *CellHasDataCB(const TZQVarFuncDef *def, const TZQObj **args, long count);

// The app's function group (string 20).
extern const TVarGroup FunctionGroup;

}  // namespace spreadsheet
