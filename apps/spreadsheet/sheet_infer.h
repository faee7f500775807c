// The sheet's hypothesis tests and confidence intervals: one block column per data set, each data
// set the test's values in order (given as one list of data sets, or as separate values).
#pragma once

#include "objects/core/vardef.h"

namespace spreadsheet {

// The test or interval a row's selector picks.
enum TInferSelector : int64_t {
  InferZ1mean = 0,
  InferZ2mean = 1,
  InferZ1prop = 2,
  InferZ2prop = 3,
  InferT1mean = 4,
  InferT2mean = 5,
};

TZQObj *HypTestCB(const TZQVarFuncDef *def, const TZQObj **args, long count);
TZQObj *ConfIntervalCB(const TZQVarFuncDef *def, const TZQObj **args, long count);

}  // namespace spreadsheet
