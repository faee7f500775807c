// The result blocks of the sheet's statistics functions, written around the cell whose formula
// calls them (STAT1, STAT2, REGRS), and the predictors of the fitted models (PredY, PredX).
//
// A block is the function's name in the anchor, a label column under it and a title row beside
// it, then one value column per data set; a code string picks the rows and whether the labels
// and titles are written. The first item written is the function's value (the anchor's); every
// later one replaces the content of its cell, up to row 10000 and column 702.
#pragma once

#include <vector>

#include "decimal/zqreal.h"
#include "objects/core/vardef.h"

namespace spreadsheet {

// The slots a code string selects, in its order, and its flags: false for a code not in the
// list or given twice. An empty or absent code string selects the defaults.
struct TResultCodes {
  std::vector<int> slots;
  bool labels;  // h: a label column
  bool titles;  // H: a title row
};
bool ParseResultCodes(const wchar_t *codes, const wchar_t *defaults, TResultCodes &out);

// The columns of a data argument (every value real, empty values skipped): 1 for column data, -1
// for one row of data (a list of one-element lists), 0 when the data is unusable.
int ReadDataSets(const TZQObj *data, std::vector<std::vector<zqreal>> &columns);

TZQObj *Stat1CB(const TZQVarFuncDef *def, const TZQObj **args, long count);
TZQObj *Stat2CB(const TZQVarFuncDef *def, const TZQObj **args, long count);
TZQObj *RegrsCB(const TZQVarFuncDef *def, const TZQObj **args, long count);
TZQObj *PredYCB(const TZQVarFuncDef *def, const TZQObj **args, long count);
TZQObj *PredXCB(const TZQVarFuncDef *def, const TZQObj **args, long count);

}  // namespace spreadsheet
