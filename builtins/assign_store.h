// The store operators: := (target := value) and ▶ (value ▶ target).
#pragma once

#include "objects/core/vardef.h"

// Stores the value into the target, a reference to a variable (A, ABC, a local, a program or app
// variable, a setting) or to an element of one (L1(2)). intoFirst: the target is args[0] and the
// value args[1] (:=), else the reverse (▶); n is 2. The store goes through the target row's store
// handler, called by the evaluator on a store call built here, so that the target's index
// arguments are evaluated as its row says. The value is the stored value or what the store
// handler gave; a target that is not a variable reference, an unknown name or a row that cannot be
// stored into gives ERBadArguementType.
TZQObj *StoreOperator(const TZQObj **args, bool intoFirst);

// := (rows 18 and 373; row 18 receives its value evaluated, row 373 as written).
TZQObj *CallAssign(const TZQVarFuncDef *row, const TZQObj **args, long n);
// ▶ (row 19; the value arrives evaluated).
TZQObj *CallStore(const TZQVarFuncDef *row, const TZQObj **args, long n);
