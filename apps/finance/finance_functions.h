// The Finance app's function rows by group: TVM, interest conversion, DateDays, cash flow,
// Depreciate, break-even, percentages, bond and BlackScholes.
#pragma once

#include <vector>

#include "decimal/zqreal.h"
#include "objects/core/vardef.h"

namespace Finance {

// The flows of a value as amount and count pairs: a real vector or one-column matrix (counts 1), a
// two-column real matrix (amount, count), a complex vector or one-column matrix (real part the
// amount, imaginary part the count), or a non-empty list of reals (counts 1) and {amount, count}
// lists. Counts are whole numbers from 0. False for any other value.
bool FlowsOf(const TZQObj *value, std::vector<zqreal> &flows);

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
