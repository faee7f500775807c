// What the function-family Explorer asks of the CAS about its definition, an expression in X,
// without the engine's headers: the roots the engine's fsolve finds, the coefficients of a
// quadratic, and the variation table. Every function is a boundary of the bridge: whatever the
// engine throws ends inside it.
#pragma once

#include <string>
#include <vector>

#include "decimal/zqreal.h"

struct TZQObj;

// fsolve(expression, X) with X the CAS identifier X (never the calculator variable's value),
// protected, at the context's evaluation level, as a new calculator object (count 0): a vector of
// roots, a list, or an error object.
TZQObj *CasRootsInX(const TZQObj *expression);
// Whether the expression is a quadratic a X^2 + b X + c in X (a not zero); then its coefficients,
// evaluated numerically at the context's evaluation level, as reals.
bool CasQuadraticInX(const TZQObj *expression, zqreal *a, zqreal *b, zqreal *c);
// The variation table of the expression: tabvar(expression, x) with X written as the CAS variable
// x, protected, as a new calculator object (the engine's error value converted when it fails). A
// CAS variable x keeps its value: it is purged for the table and stored back after it. What the
// engine writes while it computes the table (its account of the function: parity, symmetry...)
// goes line by line into narrative, or nowhere when it is null; never to the terminal.
TZQObj *CasVariationTableInX(const TZQObj *expression, std::vector<std::wstring> *narrative);
