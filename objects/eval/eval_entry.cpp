/*
 * Evaluates an object on a private environment, handing back unchanged anything but a call, unit
 * or block.
 */
#include "objects/eval/eval.h"
#include "objects/eval/eval_internal.h"

TZQObj *EvalObject(const TZQObj *obj, bool debug) {
  if (!obj) return ZQStaticError(ERInvalidInput);
  const uint8_t kind = obj->Kind();
  if (kind != ZQObjCall && kind != ZQObjUnit && kind != ZQObjBlock) return const_cast<TZQObj *>(obj);
  TEvaluationEnvironment env;
  if (!env.init()) return ZQStaticError(ERInsufisantMemory);
  env.stepFlag = debug ? 1 : 0;
  TZQObj *result = SubEval(obj, &env);
  // Holds the result while Delete releases whatever the environment still refers to.
  result->IncRef();
  env.Delete();
  result->DecRef();
  return result;
}
