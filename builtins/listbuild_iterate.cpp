// ITERATE: an expression of a variable applied to its own value a number of times.
//
// The variable's place in the expression is taken by a holder, a call of the FastVar row whose
// argument is the current value (FastVar evaluates to its argument). The rewritten expression and
// the holder replace the first two arguments in the frame, so that the frame owns them whatever
// ends it; the frame's counter holds the evaluations still to run.
#include "builtins/assign_request.h"
#include "builtins/listbuild.h"
#include "builtins/listbuild_internal.h"
#include "objects/core/buildins.h"

namespace {

constexpr uint8_t IterateRunning = 1;
constexpr long long IterateMaxCount = 65536;

long FindTarget(int op, const TZQObj *obj, long, void *target, long, const TZQObj *) {
  return op == 0 && obj == target ? 1 : 0;
}

// Whether the very object target occurs in the tree.
bool Contains(const TZQObj *tree, const TZQObj *target) {
  return tree == target || tree->DoForAllSubObjects(FindTarget, const_cast<TZQObj *>(target)) == 1;
}

TZQObj *Start(EvalTeller &teller, const TZQObj **args) {
  long long count;
  if (!args[3]->GetInteger(&count, false)) return TZQObj::NewError(ERBadArguementType);
  if (count < 0 || count > IterateMaxCount) return TZQObj::NewError(ERInvalidInput);
  if (!ListBuildIsVariable(args[1], teller.env)) return TZQObj::NewError(ERBadArguementType);
  if (count == 0) return const_cast<TZQObj *>(args[2]);
  TEvalFrame *frame = HandlerFrame(teller);
  if (frame == nullptr) return TZQObj::NewError(ERInvalidInput);
  TZQObj *holder = TZQObj::NewFuncVar(&BuildIns[BuildInsFastVar], const_cast<TZQObj *>(args[2]));
  if (holder->IsError()) return holder;
  holder->IncRef();
  TZQObj *expression = TZQObj::PointerReplace(const_cast<TZQObj *>(args[0]), args[1], holder);
  expression->IncRef();
  teller.ReplaceParam(0, expression);
  teller.ReplaceParam(1, holder);
  TZQObj::Release(expression);
  TZQObj::Release(holder);
  frame->handlerState = IterateRunning;
  // 65536 is kept as 0: the count runs down through 65535 to 0.
  frame->counter = uint16_t(count);
  return teller.EvalReq(expression);
}

}  // namespace

TZQObj *CallITERATE(const TZQVarFuncDef *, const TZQObj **args, long n) {
  EvalTeller teller(args, n);
  TEvalFrame *frame = HandlerFrame(teller);
  if (frame == nullptr || frame->handlerState != IterateRunning) return Start(teller, args);

  TZQObj *value = *teller.Result();
  frame->counter = uint16_t(frame->counter - 1);
  if (frame->counter == 0) return value;
  TZQObj *holder = const_cast<TZQObj *>(args[1]);
  // A value that refers to the holder would make the holder contain itself: a copy goes in.
  TZQObj *next = Contains(value, holder) ? TZQObj::New(value) : value;
  if (next->IsError()) {
    value->Delete();
    return next;
  }
  TZQObj **slot = &holder->Function()->Args()[0];
  next->IncRef();
  TZQObj::Release(*slot);
  *slot = next;
  if (next != value) value->Delete();
  return teller.EvalReq(args[0]);
}
