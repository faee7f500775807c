// CAS: an expression or a CAS text evaluated in the CAS, through the functions that the CAS
// bridge publishes in CasCommands.
#include "builtins/cascmd.h"
#include "builtins/evalcmd.h"
#include "objects/core/buildins.h"
#include "objects/eval/evalteller.h"

const TCasCommands *CasCommands = nullptr;

namespace {

bool IsCallOf(const TZQObj *o, long row) { return o->Kind() == ZQObjCall && o->Function()->row == &BuildIns[row]; }

}  // namespace

TZQObj *CallCAS(const TZQVarFuncDef *, const TZQObj **args, long n) {
  if (CasCommands == nullptr || CasCommands->evaluate == nullptr) {
    return TZQObj::NewError(ERUndefinedNativeCall);
  }
  EvalTeller teller(args, n);
  const TZQObj *argument = args[0];
  if (teller.env != nullptr) {
    TEvalFrame *frame = teller.env->top;
    if (frame->handlerState != 0) {
      // A list literal, evaluated by the calculator first; its value is the handler's to release.
      TZQObj *value = *teller.Result();
      if (value->IsError()) return value;
      value->IncRef();
      TZQObj *answer = CasCommands->evaluate(value, teller.env);
      TZQObj::Release(value);
      return answer;
    }
    if (IsCallOf(argument, BuildInsEvalList) || IsCallOf(argument, BuildInsListToMat)) {
      frame->handlerState = 1;
      return teller.EvalReq(argument);
    }
  }
  return CasCommands->evaluate(argument, teller.env);
}
