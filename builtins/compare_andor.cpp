// AND and OR: the operand rows 30 and 31 and their function forms 248 and 249.
//
// Only the first operand arrives evaluated. Each further one is evaluated by request when it is
// reached, so that AND stops at the first false operand and OR at the first true one without
// evaluating the rest. Between the requests the accumulated value is kept in the first argument
// slot and the index of the requested operand in the frame's state counter.
#include "builtins/assign_request.h"
#include "builtins/compare_internal.h"

namespace {

// The first operand: true when it decides alone (*acc is then the result), false when *acc
// starts the accumulation.
bool First(const TZQObj *first, bool isAnd, TZQObj **acc) {
  zqreal v;
  if (CmpRealValue(first, &v)) {
    const bool truth = CmpIsTrue(&v);
    if (isAnd && !truth) {
      *acc = const_cast<TZQObj *>(first);
      return true;
    }
    *acc = CmpTruth(isAnd || truth);
    return !isAnd && truth;
  }
  if (first->Kind() == ZQObjInt) {
    *acc = const_cast<TZQObj *>(first);
    return isAnd && first->Int()->word == 0;
  }
  if (first->Kind() == ZQObjString) {
    *acc = const_cast<TZQObj *>(first);
    return false;
  }
  *acc = TZQObj::NewError(ERBadArguementType);
  return true;
}

bool Step(const TZQObj *acc, const TZQObj *x, bool isAnd, TZQObj **next) {
  return isAnd ? AndStep(acc, x, next) : OrStep(acc, x, next);
}

// Over operands that are all evaluated already: the elements of a single list argument, or the
// arguments of a call made outside the evaluator.
TZQObj *Evaluated(const TZQObj *const *ops, long count, bool isAnd) {
  if (count == 0) return CmpTruth(false);
  TZQObj *acc = nullptr;
  if (First(ops[0], isAnd, &acc)) return acc;
  acc->IncRef();
  for (long i = 1; i < count; ++i) {
    TZQObj *next = nullptr;
    const bool final = Step(acc, ops[i], isAnd, &next);
    next->IncRef();
    TZQObj::Release(acc);
    acc = next;
    if (final) break;
  }
  acc->DecRef();
  return acc;
}

// Over the call's arguments, each after the first evaluated by request when it is reached.
TZQObj *Requested(const TZQObj **args, long n, bool isAnd, EvalTeller &teller, TEvalFrame *frame) {
  const long index = frame->handlerState;
  if (index == 0) {
    TZQObj *acc = nullptr;
    if (First(args[0], isAnd, &acc) || n == 1) return acc;
    const TZQObj *second = args[1];
    teller.ReplaceParam(0, acc);
    frame->handlerState = 1;
    return teller.EvalReq(second);
  }
  TZQObj *value = *teller.Result();
  value->IncRef();
  TZQObj *next = nullptr;
  const bool final = Step(args[0], value, isAnd, &next);
  next->IncRef();
  TZQObj::Release(value);
  if (final || index + 1 >= n) {
    next->DecRef();
    return next;
  }
  const TZQObj *following = args[index + 1];
  teller.ReplaceParam(0, next);
  next->DecRef();
  frame->handlerState = uint8_t(index + 1);
  return teller.EvalReq(following);
}

TZQObj *Logic(const TZQObj **args, long n, bool isAnd) {
  if (n == 1 && args[0]->Kind() == ZQObjList) {
    return Evaluated(args[0]->List()->Items(), args[0]->List()->Length(), isAnd);
  }
  EvalTeller teller(args, n);
  TEvalFrame *frame = HandlerFrame(teller);
  if (frame == nullptr) return Evaluated(args, n, isAnd);
  return Requested(args, n, isAnd, teller, frame);
}

}  // namespace

TZQObj *CallAND(const TZQVarFuncDef *, const TZQObj **args, long n) { return Logic(args, n, true); }
TZQObj *CallOR(const TZQVarFuncDef *, const TZQObj **args, long n) { return Logic(args, n, false); }
