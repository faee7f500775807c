// The handlers of the two-variable app's variables and functions.
#pragma once

#include "objects/core/vardef.h"

class CApp;

namespace Statistics2Var {

// The results: row param is the statistic's number in the stored record.
TZQObj *GetResultVar(const TZQVarFuncDef *row, const TZQObj **args, long n);
// S1 to S5: row param is the analysis.
TZQObj *GetAnalysisVar(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *SetAnalysisVar(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
// C0 to C9 and the named columns.
TZQObj *GetColumnVar(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *SetColumnVar(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
long CanYouMakeSenseOf(const wchar_t *text, const TZQVarFuncDef **row, CApp *app);

TZQObj *PredX(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *PredY(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *Resid(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *Do2VStats(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *SetDepend(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *SetIndep(const TZQVarFuncDef *row, const TZQObj **args, long n);

}  // namespace Statistics2Var
