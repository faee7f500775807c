// The Finance app's variables that need handlers of their own (the others use the framework's
// real, flag and mode handlers on the data block).
#pragma once

#include "objects/core/vardef.h"

namespace Finance {

// Method (param 0) and FinType (param 1): the worksheet number, and the depreciation method or the
// percent variant of the current worksheet.
TZQObj *WorksheetGet(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *WorksheetSet(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);

}  // namespace Finance
