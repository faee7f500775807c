// The handlers of the one-variable app's variables and functions.
#pragma once

#include "apps/statistics/stat1_app.h"
#include "kit/data/stat_column_vars.h"
#include "objects/core/vardef.h"

namespace Statistics1Var {

// The results: row param is the statistic's place in the stored record.
TZQObj *GetResultVar(const TZQVarFuncDef *row, const TZQObj **args, long n);
// H1 to H5: row param is the analysis.
TZQObj *GetAnalysisVar(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *SetAnalysisVar(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
// A column written through its variable: the stored statistics stay as they are until computed again.
void ColumnWritten(CApp *app);
// D0 to D9 and the named columns; a column that holds no value takes a value at an index.
using Columns = TDataColumnVars<TStat1Data, ColumnWritten, true>;

TZQObj *Do1VStats(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *SetFreq(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *SetSample(const TZQVarFuncDef *row, const TZQObj **args, long n);

}  // namespace Statistics1Var
