// Handlers of the trigonometric, hyperbolic, exponential and logarithmic functions.
#pragma once

#include "objects/core/vardef.h"

// Gives the handlers one common signature: the table row being called, the argument array and its
// length, with an object as the result, which can be an error object. The handlers defined in
// builtins/elem_domain.cpp ignore the row and read args[0] without looking at n, so the caller
// must supply at least one argument. CallLOG alone there also looks at n.
TZQObj *CallSIN(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallASIN(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallCSC(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallACSC(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallCOS(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallACOS(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallSEC(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallASEC(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallTAN(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallATAN(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallCOT(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallACOT(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallSINH(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallASINH(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallCOSH(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallACOSH(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallTANH(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallATANH(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallALOG(const TZQVarFuncDef *row, const TZQObj **args, long n);
// With two arguments this is the logarithm of the first to the base given by the second.
TZQObj *CallLOG(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallLN(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallEXP(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallEXPM1(const TZQVarFuncDef *row, const TZQObj **args, long n);
// Computes ln(1 + x), real from x = -1 upwards.
TZQObj *CallLNP1(const TZQVarFuncDef *row, const TZQObj **args, long n);
