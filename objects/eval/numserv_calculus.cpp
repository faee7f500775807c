// The numeric integral through the integral row, and the symbolic derivative by the CAS.
#include "objects/core/buildins.h"
#include "objects/eval/eval.h"
#include "objects/eval/eval_hooks.h"
#include "objects/eval/numserv.h"
#include "decimal/constants.h"

zqreal IntegrateToNumber(TZQObj *expr, TZQObj *var, const zqreal *lo, const zqreal *hi) {
  // A bound that is not a number becomes the error of a not-a-number value.
  TZQObj *const args[4] = {expr, var, TZQObj::NewReal(lo), TZQObj::NewReal(hi)};
  TZQObj *call = TZQObj::NewFuncVar(&BuildIns[BuildInsIntegral], args, 4);
  zqreal result = ZQ_NaN;
  if (call->IsError()) {
    args[2]->Delete();
    args[3]->Delete();
    return result;
  }
  call->IncRef();
  TZQObj *value = EvalObject(call);
  value->IncRef();
  if (!NumservGetReal(value, &result)) result = ZQ_NaN;
  TZQObj::Release(value);
  TZQObj::Release(call);
  return result;
}

TZQObj *SymbolicDerive(TZQObj *expr, TZQObj *var) {
  if (EvalHooks.numserv.casDerivative == nullptr) return ZQStaticError(ERUndefinedNativeCall);
  return EvalHooks.numserv.casDerivative(expr, var);
}
