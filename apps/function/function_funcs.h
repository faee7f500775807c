// The Function app's app functions of its tools (CHECK, UNCHECK and ISCHECK are the graphing kit's).
#pragma once

#include "objects/core/vardef.h"

TZQObj *FunctionROOT(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *FunctionEXTREMUM(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *FunctionISECT(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *FunctionAREA(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *FunctionSLOPE(const TZQVarFuncDef *row, const TZQObj **args, long n);
