// Handlers of the list commands that evaluate expressions for the user or open the list editor.
#pragma once

#include "objects/core/vardef.h"

// MAKELIST(expression, variable, start, end [, step]): the list of the expression's values with
// the variable running from start to end.
TZQObj *CallMAKELIST(const TZQVarFuncDef *row, const TZQObj **args, long n);
// ITERATE(expression, variable, start, count): the expression applied count times to start.
TZQObj *CallITERATE(const TZQVarFuncDef *row, const TZQObj **args, long n);
// EXECON(template, c1 [, c2 ...]): the template text, with &d and &de placeholders replaced by
// elements of the lists or matrices, evaluated for each position.
TZQObj *CallEXECON(const TZQVarFuncDef *row, const TZQObj **args, long n);
// EDITLIST(list [, title [, option]]): the list editor on a list, on one of L0-L9 (stored back in
// place) or on a user variable (stored back through the assignment), opened through DataEditors.
TZQObj *CallEDITLIST(const TZQVarFuncDef *row, const TZQObj **args, long n);
