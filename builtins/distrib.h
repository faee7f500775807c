// Handlers of the probability distribution rows computed by the numeric library. A non-numeric
// argument is ERInvalidInput, an interval whose upper end lies below its lower end too.
#pragma once

#include "objects/core/vardef.h"

TZQObj *CallNORMALD(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallNORMALD_CDF(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallNORMALD_ICDF(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallBINOMIAL(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallBINOMIAL_CDF(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallCHISQUARE(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallCHISQUARE_CDF(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallCHISQUARE_ICDF(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallFISHER(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallFISHER_CDF(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallFISHER_ICDF(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallPOISSON(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallPOISSON_CDF(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallSTUDENT(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallSTUDENT_CDF(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallSTUDENT_ICDF(const TZQVarFuncDef *row, const TZQObj **args, long n);

// Computed by the CAS (ERUndefinedNativeCall while it is not installed): the geometric density,
// cumulative and inverse, and the binomial and Poisson inverses (numeric arguments only).
TZQObj *CallGEOMETRIC(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallGEOMETRIC_CDF(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallGEOMETRIC_ICDF(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallBINOMIAL_ICDF(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallPOISSON_ICDF(const TZQVarFuncDef *row, const TZQObj **args, long n);
