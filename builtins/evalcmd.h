// Handlers of the rows that control evaluation itself.
#pragma once

#include "objects/print/print.h"
#include "objects/core/vardef.h"

// EVALLIST: the wrapper the parser puts around a list literal; evaluates the elements in order
// through evaluation requests and gives the list of their values (the first error ends it).
TZQObj *CallEVALLIST(const TZQVarFuncDef *row, const TZQObj **args, long n);
// Prints only the wrapped list, so that the wrapper never shows in program text.
bool PrintEVALLIST(const TZQObj *call, TPrintStruct *out);
