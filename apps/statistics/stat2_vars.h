// The handlers of the two-variable app's variables and functions.
#pragma once

#include "apps/statistics/stat2_app.h"
#include "kit/data/stat_column_vars.h"
#include "objects/core/vardef.h"

namespace Statistics2Var {

// The results: row param is the statistic's number in the stored record.
TZQObj *GetResultVar(const TZQVarFuncDef *row, const TZQObj **args, long n);
// S1 to S5: row param is the analysis.
TZQObj *GetAnalysisVar(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *SetAnalysisVar(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
// A column written through its variable: the stored statistics are computed again when next asked for.
void ColumnWritten(CApp *app);
// C0 to C9 and the named columns; a value goes into an index of a column only when the column
// holds one already.
using Columns = TDataColumnVars<TStat2Data, ColumnWritten>;

TZQObj *PredX(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *PredY(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *Resid(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *Do2VStats(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *SetDepend(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *SetIndep(const TZQVarFuncDef *row, const TZQObj **args, long n);

}  // namespace Statistics2Var
