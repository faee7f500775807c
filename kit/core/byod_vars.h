// The app variable NumIndep: the values of a build-your-own numeric table as a list. The row's
// param is the 4-byte index of the table's data pointer (a malloc'ed array of packed reals,
// followed by its 64-bit count).
#pragma once

#include "objects/core/vardef.h"

TZQObj *VariableGetBYOList(const TZQVarFuncDef *row, const TZQObj **args, long n);
// A list whose elements all have a real value, else error 24 and the values stay.
TZQObj *VariableSetBYOList(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);

// The same table of two values a row, (x, y) pairs, as a list of two-element vectors.
TZQObj *VariableGetBYOPairList(const TZQVarFuncDef *row, const TZQObj **args, long n);
// A list whose elements are all real vectors of exactly two elements, else error 24 and the
// values stay; the table becomes x then y of each element, in list order.
TZQObj *VariableSetBYOPairList(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
