// Evaluate handlers of the comparison, logic and MOD operator rows.
//
// A kind an operator does not take gives ERBadArguementType. Results are the shared reals 1 (true) and 0
// (false), or integers where integer operands give integer results. Handlers never release their
// operands. The ordered comparisons receive only their right operand evaluated and AND and OR only
// their first; the rest is evaluated through evaluation requests, so that chains of comparisons
// and AND and OR stop at the first operand that decides. Callers from outside the evaluator pass
// an argument array with a null slot after the arguments; the operands are then taken as they
// are.
#pragma once

#include "objects/core/vardef.h"

// Equality and inequality (n = 2).
TZQObj *CallEQ(const TZQVarFuncDef *row, const TZQObj **args, long n);        // == and EQ
TZQObj *CallNotEqual(const TZQVarFuncDef *row, const TZQObj **args, long n);  // <> and ≠
// =: an equation with a symbolic side stays an equation of that row; otherwise as ==.
TZQObj *CallEqual(const TZQVarFuncDef *row, const TZQObj **args, long n);

// Ordered comparisons (n = 2): the left operand is taken through ChainedComparisonOperand.
TZQObj *CallLess(const TZQVarFuncDef *row, const TZQObj **args, long n);          // <
TZQObj *CallLessEqual(const TZQVarFuncDef *row, const TZQObj **args, long n);     // <= and ≤
TZQObj *CallGreater(const TZQVarFuncDef *row, const TZQObj **args, long n);       // >
TZQObj *CallGreaterEqual(const TZQVarFuncDef *row, const TZQObj **args, long n);  // >= and ≥

// The left operand of an ordered comparison of one of the three rows in direction ({<, <=, ≤} or
// {>, >=, ≥}). A left operand that is a comparison of the same direction makes a chain: a < b < c
// is true when a < b and b < c, and b < c is not evaluated when a < b is false. Returns either the
// handler's final result or a request (*done set), or the evaluated left operand, which the caller
// compares and then discards with Delete.
TZQObj *ChainedComparisonOperand(const TZQVarFuncDef *row, const TZQObj **args, long n,
                                 const TZQVarFuncDef *const direction[3], bool *done);

// a <= b and a < b: element-wise over lists, otherwise a single truth value or an error.
TZQObj *CompareLessEqual(const TZQObj *a, const TZQObj *b);
TZQObj *CompareLess(const TZQObj *a, const TZQObj *b);

// Logic (NOT: n = 1; AND, OR, XOR: n = 1..16). AND and OR evaluate each operand after the first
// only when it is reached; a single list argument gives its elements as the operands.
TZQObj *CallNOT(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallAND(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallOR(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallXOR(const TZQVarFuncDef *row, const TZQObj **args, long n);

// One step of AND or OR: true when the combination is final (the result is in *next), false when
// the accumulation goes on with *next.
bool AndStep(const TZQObj *acc, const TZQObj *x, TZQObj **next);
bool OrStep(const TZQObj *acc, const TZQObj *x, TZQObj **next);

// a MOD b (n = 2): floored modulo of reals, remainder of integers, MOD of a real matrix's elements.
TZQObj *CallMOD(const TZQVarFuncDef *row, const TZQObj **args, long n);
