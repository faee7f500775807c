// The Finance app's function rows by group: TVM, interest conversion, DateDays, cash flow,
// Depreciate, break-even, percentages, bond and BlackScholes.
#pragma once

#include "objects/core/vardef.h"

namespace Finance {

extern const TZQVarFuncDef TVMFunctions[5];
extern const TZQVarFuncDef IConvFunctions[3];
extern const TZQVarFuncDef DateFunctions[1];
extern const TZQVarFuncDef CashFlowFunctions[8];
extern const TZQVarFuncDef DepreciationFunctions[1];
extern const TZQVarFuncDef BreakEvenFunctions[5];
extern const TZQVarFuncDef PercentFunctions[8];
extern const TZQVarFuncDef BondFunctions[2];
extern const TZQVarFuncDef BlackScholesFunctions[1];

}  // namespace Finance
