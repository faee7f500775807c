// The Function app's app functions.
#pragma once

#include "objects/core/vardef.h"

TZQObj *FunctionROOT(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *FunctionEXTREMUM(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *FunctionISECT(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *FunctionAREA(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *FunctionSLOPE(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *FunctionCHECK(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *FunctionUNCHECK(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *FunctionISCHECK(const TZQVarFuncDef *row, const TZQObj **args, long n);
