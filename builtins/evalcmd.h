// Handlers of the rows that control evaluation itself.
#pragma once

#include "objects/print/print.h"
#include "objects/core/vardef.h"

// EVALLIST: the wrapper the parser puts around a list literal; evaluates the elements in order
// through evaluation requests and gives the list of their values (the first error ends it).
TZQObj *CallEVALLIST(const TZQVarFuncDef *row, const TZQObj **args, long n);
// Prints only the wrapped list, so that the wrapper never shows in program text.
bool PrintEVALLIST(const TZQObj *call, TPrintStruct *out);

// EVAL: evaluates its (already evaluated) argument once more.
TZQObj *CallEVAL(const TZQVarFuncDef *row, const TZQObj **args, long n);
// LNAME: the list of references to the free names of an expression, in order of appearance.
TZQObj *CallLNAME(const TZQVarFuncDef *row, const TZQObj **args, long n);
// TICKS: the millisecond clock as a real (wraps at 2^32).
TZQObj *CallTICKS(const TZQVarFuncDef *row, const TZQObj **args, long n);
// TEVAL: the seconds that the evaluation of its argument took, as a unit value; the value itself
// is dropped.
TZQObj *CallTEVAL(const TZQVarFuncDef *row, const TZQObj **args, long n);

// ARG, CONJ, IM and RE of a real or complex number (ERBadArguementType for other kinds). ARG of
// a negative real is a half turn in the angle mode, of zero ERInvalidInput.
TZQObj *CallARG(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallCONJ(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallIM(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallRE(const TZQVarFuncDef *row, const TZQObj **args, long n);

// CAS(expression or CAS text): the CAS's answer as a calculator object; list literals are
// evaluated by the calculator first.
TZQObj *CallCAS(const TZQVarFuncDef *row, const TZQObj **args, long n);

// ∂(expression, variable or variable=point): the derivative's value at the variable's current
// value or at the point (the variable keeps its value); ERInvalidInput when it is no real number.
TZQObj *CallPartial(const TZQVarFuncDef *row, const TZQObj **args, long n);
// Σ(term, variable, start, end): term(start) + term(start+1) + ... up to end, added by the
// evaluator one term per request; the variable keeps its value. ERInvalidInput for end < start or
// 1E8 terms or more.
TZQObj *CallSigma(const TZQVarFuncDef *row, const TZQObj **args, long n);
// The derivatives of a ∂ call (its symbolic derivative, at its point when it has one) and of a Σ
// call (the sum of the term's derivatives; 0 in the summation variable, ERInvalidInput when a
// bound depends on the variable).
TZQObj *DerivePartial(const TZQObj *call, const TZQObj *variable, bool unevaluated);
TZQObj *DeriveSigma(const TZQObj *call, const TZQObj *variable, bool unevaluated);
// ∫(integrand, variable, lower, upper): the CAS's approximate integral; two CAS estimates that
// disagree are settled by the calculator's numeric integral, which must lie between them
// (ERUndefinedResult otherwise). Without the CAS the numeric integral alone.
TZQObj *CallIntegral(const TZQVarFuncDef *row, const TZQObj **args, long n);
