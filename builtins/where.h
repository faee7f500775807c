// Handlers of the where-operator | and of the rows that give back their argument: the
// parenthesis row, QUOTE, the backquote, FastVar and '.
#pragma once

#include "objects/core/vardef.h"

// expression | conditions (n = 2, nothing evaluated beforehand): each condition variable = value
// replaces the variable by the value, as written, in the expression, which is then evaluated.
// The conditions are one equation or a list of them, possibly in parentheses; anything else gives
// ERInvalidInput. Called outside the evaluator it gives the substituted expression unevaluated.
TZQObj *CallWhere(const TZQVarFuncDef *row, const TZQObj **args, long n);

// Returns its argument unchanged (n = 1): evaluated for the rows whose argument mask asks for it,
// as written for QUOTE.
TZQObj *CallParenthesis(const TZQVarFuncDef *row, const TZQObj **args, long n);
