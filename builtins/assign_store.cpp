// The store operators := and ▶.
//
// The first call finds the target's row and requests the evaluation of a store call: a call of
// that row on the target's own arguments with the value in its extra slot. The evaluator then
// evaluates the target's index arguments (unless the row takes them as written) and calls the
// row's store handler; the re-entered operator gives the result.
#include "builtins/assign_store.h"

#include "builtins/assign_request.h"
#include "objects/eval/access.h"
#include "objects/eval/names.h"

namespace {

constexpr long kStoreArgs = 2;

// The row that stores into the target: its own row, or the row its name resolves to (made for this
// store and marked so that the frame of the store call frees it). Null when there is none.
const TZQVarFuncDef *TargetRow(const TZQObj::SFunction *target, TEvaluationEnvironment *env) {
  if (target->row != nullptr) return target->row;
  const TZQObj *callee = target->callee;
  if (callee == nullptr || callee->Kind() != ZQObjIdnt) return nullptr;
  const TZQVarFuncDef *row = nullptr;
  if (!GetUserObject(env, callee->Idnt(), &row, false, false)) return nullptr;
  if (row->flags & VarFuncRunTime) const_cast<TZQVarFuncDef *>(row)->flags |= VarFuncFrameOwned;
  return row;
}

// Requests the store of value through the row on the target's arguments.
TZQObj *RequestStore(EvalTeller &teller, const TZQVarFuncDef *row, const TZQObj::SFunction *target,
                     const TZQObj *value) {
  TZQObj *call = TZQObj::NewFuncVar(row, target->Args(), ~target->ArgCount());
  if (call->IsError()) {
    VarFuncDefFree(row);
    return call;
  }
  if (row->flags & VarFuncStoreUnevaluated) call->type |= ZQObjNoArgEval;
  // The value stays held by the operator's frame, which outlives the store call.
  call->Function()->StoreValue() = const_cast<TZQObj *>(value);
  TZQObj *request = RequestMade(teller, call);
  if (request->Kind() != ZQObjContinuation) VarFuncDefFree(row);
  return request;
}

}  // namespace

TZQObj *StoreOperator(const TZQObj **args, bool intoFirst) {
  const TZQObj *target = intoFirst ? args[0] : args[1];
  const TZQObj *value = intoFirst ? args[1] : args[0];
  EvalTeller teller(args, kStoreArgs);
  TEvalFrame *frame = HandlerFrame(teller);
  if (frame != nullptr && frame->handlerState != 0) {
    TZQObj *stored = *teller.Result();
    if (stored->IsError() && stored->Error()->Code() <= ERInexact) {
      stored->Delete();
      return const_cast<TZQObj *>(value);
    }
    return stored;
  }
  if (target->Kind() != ZQObjCall) return TZQObj::NewError(ERBadArguementType);
  // A store into a local by its bare name writes the slot at once.
  if (frame != nullptr)
    if (TZQObj **slot = FindBareLocal(teller.env, target)) return DoStoOnObj(slot, value, nullptr, 0, false);
  const TZQVarFuncDef *row = TargetRow(target->Function(), teller.env);
  if (row == nullptr) return TZQObj::NewError(ERBadArguementType);
  if (row->store == nullptr) {
    VarFuncDefFree(row);
    return TZQObj::NewError(ERBadArguementType);
  }
  if (frame == nullptr) {
    VarFuncDefFree(row);
    return TZQObj::NewError(ERInvalidInput);
  }
  frame->handlerState = 1;
  return RequestStore(teller, row, target->Function(), value);
}

TZQObj *CallAssign(const TZQVarFuncDef *, const TZQObj **args, long) { return StoreOperator(args, true); }

TZQObj *CallStore(const TZQVarFuncDef *, const TZQObj **args, long) { return StoreOperator(args, false); }
