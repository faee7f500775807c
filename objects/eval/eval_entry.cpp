#include "objects/eval/eval.h"
#include "objects/eval/eval_internal.h"
#include "objects/language/parse.h"

TZQObj *EvalObject(const TZQObj *obj, bool debug) {
  if (!obj) return ZQStaticError(ERInvalidInput);
  const uint8_t kind = obj->Kind();
  if (kind != ZQObjCall && kind != ZQObjUnit && kind != ZQObjBlock)
    return const_cast<TZQObj *>(obj);
  TEvaluationEnvironment env;
  if (!env.init()) return ZQStaticError(ERInsufisantMemory);
  env.stepFlag = debug ? 1 : 0;
  TZQObj *result = SubEval(obj, &env);
  result->IncRef();
  env.Delete();
  result->DecRef();
  return result;
}

TZQObj *EvalText(const wchar_t *text) {
  TZQObj *parsed = TZQObj::Parse(text, nullptr, nullptr, nullptr, nullptr, false, false);
  if (parsed->IsError()) return parsed;
  parsed->IncRef();
  TZQObj *result = EvalObject(parsed);
  result->IncRef();
  TZQObj::Release(parsed);
  result->DecRef();
  return result;
}
