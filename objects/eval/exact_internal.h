// Helpers shared by the exact-value recognition files.
#pragma once

#include "objects/eval/exact.h"

// The count of significant digits p as an integer from 1 to 12; false for anything else.
bool QpiDigits(const zqreal &p, long *digits);

// x with its sign dropped, as a plain finite or infinite value.
zqreal QpiMagnitude(const zqreal &x);

// The rows the forms are built of.
const TZQVarFuncDef *QpiNegRow();
const TZQVarFuncDef *QpiLnRow();
const TZQVarFuncDef *QpiPiRow();
const TZQVarFuncDef *QpiImaginaryRow();

// A reference to a row without arguments (π, the imaginary unit).
TZQObj *QpiReference(const TZQVarFuncDef *row);

// A call of row on a (and b when not null), taking a reference on each. An error object among
// the arguments is returned instead, and so is a failed call; the other arguments are then freed
// unless someone holds them.
TZQObj *QpiCall(const TZQVarFuncDef *row, TZQObj *a, TZQObj *b = nullptr);
