// The Inference app's 21 functions (evaluate handlers of their rows; a shared handler reads the
// procedure or interval kind from its row's param).
#pragma once

#include "objects/core/vardef.h"

namespace Inference {

TZQObj *DoInference(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *DoHyp(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *DoConf(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *DoChi2GOF(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *DoChi2TwoWay(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *DoLinRegrTTest(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *DoLinRegrTConfSlope(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *DoLinRegrTMeanResp(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *DoAnovaOneWay(const TZQVarFuncDef *row, const TZQObj **args, long n);

}  // namespace Inference
