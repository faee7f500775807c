// Evaluate handlers of the comparison and logic operator rows.
//
// Handlers take operands that are already evaluated; a kind an operator does not take gives error
// 47. Results are the shared reals 1 (true) and 0 (false), or integers where integer operands give
// integer results. Handlers never release their operands.
#pragma once

#include "objects/vardef.h"

// Equality and inequality (n = 2).
TZQObj *CallEQ(const TZQVarFuncDef *row, const TZQObj **args, long n);        // == and EQ
TZQObj *CallNotEqual(const TZQVarFuncDef *row, const TZQObj **args, long n);  // <> and ≠
// =: an equation with a symbolic side stays an equation of that row; otherwise as ==.
TZQObj *CallEqual(const TZQVarFuncDef *row, const TZQObj **args, long n);

// Ordered comparisons (n = 2), on an evaluated left operand.
TZQObj *CallLess(const TZQVarFuncDef *row, const TZQObj **args, long n);          // <
TZQObj *CallLessEqual(const TZQVarFuncDef *row, const TZQObj **args, long n);     // <= and ≤
TZQObj *CallGreater(const TZQVarFuncDef *row, const TZQObj **args, long n);       // >
TZQObj *CallGreaterEqual(const TZQVarFuncDef *row, const TZQObj **args, long n);  // >= and ≥

// a <= b and a < b: element-wise over lists, otherwise a single truth value or an error.
TZQObj *CompareLessEqual(const TZQObj *a, const TZQObj *b);
TZQObj *CompareLess(const TZQObj *a, const TZQObj *b);

// Logic (NOT: n = 1; AND, OR, XOR: n = 1..16), on evaluated operands.
TZQObj *CallNOT(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallAND(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallOR(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallXOR(const TZQVarFuncDef *row, const TZQObj **args, long n);

// One step of AND or OR: true when the combination is final (the result is in *next), false when
// the accumulation goes on with *next.
bool AndStep(const TZQObj *acc, const TZQObj *x, TZQObj **next);
bool OrStep(const TZQObj *acc, const TZQObj *x, TZQObj **next);
