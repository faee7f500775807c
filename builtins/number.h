// Handlers of the number commands.
#pragma once

#include "objects/core/vardef.h"

// MAX (param 0) and MIN (param 1): the greatest or smallest real of the arguments, of the
// elements of one list argument, or of the elements of one real matrix; the first on ties.
TZQObj *CallMAXMIN(const TZQVarFuncDef *row, const TZQObj **args, long n);
