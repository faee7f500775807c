// EVALLIST: list literals whose elements are evaluated when the literal is.
//
// The list being built replaces the argument in the frame, so that the frame owns it: when an
// element's evaluation fails or is interrupted, unwinding the frame frees it with the others.
#include "builtins/evalcmd.h"
#include "objects/eval/evalteller.h"

TZQObj *CallEVALLIST(const TZQVarFuncDef *, const TZQObj **args, long n) {
  const TZQObj *list = args[0];
  if (list->Kind() != ZQObjList) return const_cast<TZQObj *>(list);
  const long length = list->List()->Length();
  if (length == 0) return TZQObj::NewList(0L);
  EvalTeller teller(args, n);
  // Without an environment (a direct call) nothing can be requested: the list stays as written.
  if (teller.env == nullptr) return const_cast<TZQObj *>(list);
  TEvalFrame *frame = teller.env->top;
  if (frame->handlerState == 0) {
    TZQObj *built = TZQObj::NewList(list->List()->Items(), length, -1);
    if (built->IsError()) return built;
    teller.ReplaceParam(0, built);
    frame->counter = 0;
    frame->handlerState = 1;
    return teller.EvalReq(built->List()->Item(0));
  }
  TZQObj *value = *teller.Result();
  if (value->IsError()) return value;
  const long i = frame->counter;
  TZQObj **items = const_cast<TZQObj *>(list)->List()->Items();
  value->IncRef();
  TZQObj::Release(items[i]);
  items[i] = value;
  frame->counter = uint16_t(i + 1);
  if (i + 1 < length) return teller.EvalReq(items[i + 1]);
  return const_cast<TZQObj *>(list);
}

bool PrintEVALLIST(const TZQObj *call, TPrintStruct *out) { return SubPrint(call->Function()->Arg(0), out); }
