// The Inference app's variables as Home and programs use them: the results, the inputs with
// their checks, the mode variables of the selector word, the columns and the matrices. A row's param
// is the place it names (a packed real's word in the block, a column or matrix index, a mode).
#pragma once

#include "objects/core/vardef.h"

class CApp;

namespace Inference {

// The word locator of input or result k in the data block.
long VarLocator(long k);

TZQObj *GetVar(const TZQVarFuncDef *row, const TZQObj **args, long n);
// Inputs: any real, 0 < v < 1, v >= 0 (its sign byte positive) and finite integers >= 0.
TZQObj *SetAny(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
TZQObj *Set0to1(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
TZQObj *SetPos(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
TZQObj *SetCount(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
TZQObj *GetPooled(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *SetPooled(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);

// Method (0), InfType (1), AltHyp (2) and DataType (3).
TZQObj *ModeVarGet(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *ModeVarSet(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);

TZQObj *GetColumnVar(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *SetColumnVar(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
TZQObj *GetMatrixVar(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *SetMatrixVar(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);

// The name hook: a column's own name typed anywhere reaches the column.
long CanYouMakeSenseOf(const wchar_t *text, const TZQVarFuncDef **row, CApp *app);

}  // namespace Inference
