// Evaluate handlers of the arithmetic operator rows and the unit arithmetic they hand over to.
//
// Every handler has the evaluate-handler signature of the built-in table and works on operands
// that are already evaluated and never lists (the evaluator maps the rows over lists). An operand
// kind a handler does not take gives ERBadArguementType, which the evaluator turns back into an unevaluated
// call when an operand is still symbolic. Handlers never release their operands.
#pragma once

#include "objects/core/vardef.h"

// Unary rows (n = 1).
TZQObj *CallSQRT(const TZQVarFuncDef *row, const TZQObj **args, long n);       // √ and SQRT
TZQObj *CallFactorial(const TZQVarFuncDef *row, const TZQObj **args, long n);  // !
TZQObj *CallInverse(const TZQVarFuncDef *row, const TZQObj **args, long n);    // U+E004
TZQObj *CallSquare(const TZQVarFuncDef *row, const TZQObj **args, long n);     // ²
TZQObj *CallNEG(const TZQVarFuncDef *row, const TZQObj **args, long n);        // NEG

// Binary rows (n = 2).
TZQObj *CallNTHROOT(const TZQVarFuncDef *row, const TZQObj **args, long n);      // NTHROOT
TZQObj *CallAdd(const TZQVarFuncDef *row, const TZQObj **args, long n);          // +
TZQObj *CallDotAdd(const TZQVarFuncDef *row, const TZQObj **args, long n);       // .+
TZQObj *CallSubtract(const TZQVarFuncDef *row, const TZQObj **args, long n);     // - and −
TZQObj *CallDotSubtract(const TZQVarFuncDef *row, const TZQObj **args, long n);  // .-
TZQObj *CallMultiply(const TZQVarFuncDef *row, const TZQObj **args, long n);     // *
TZQObj *CallDotMultiply(const TZQVarFuncDef *row, const TZQObj **args, long n);  // .*
TZQObj *CallDivide(const TZQVarFuncDef *row, const TZQObj **args, long n);       // /
TZQObj *CallDotDivide(const TZQVarFuncDef *row, const TZQObj **args, long n);    // ./
TZQObj *CallPower(const TZQVarFuncDef *row, const TZQObj **args, long n);        // ^
TZQObj *CallDotPower(const TZQVarFuncDef *row, const TZQObj **args, long n);     // .^
