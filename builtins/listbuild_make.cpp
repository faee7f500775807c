// MAKELIST: a list of the values of an expression for a run of values of a variable.
//
// The variable is never stored: a real object, the value, takes its place in a rewritten copy of
// the expression and is changed in place from element to element. The rewritten expression, the
// value, the step and the list being filled are kept in a list that replaces the expression
// argument in the frame, so that the frame owns them and releases them even when an element's
// evaluation fails and ends the frame. The frame's counter holds the element's index.
#include "builtins/assign_request.h"
#include "builtins/arith_internal.h"
#include "builtins/listbuild.h"
#include "builtins/listbuild_internal.h"
#include "decimal/convert.h"

namespace {

enum : long { StateExpression, StateValue, StateStep, StateResult };

constexpr uint8_t MakeListFilling = 1;

bool RealValue(const TZQObj *o, zqreal *out) {
  unsigned long long packed;
  if (!o->GetReal(&packed)) return false;
  fUnpack(packed, out);
  return true;
}

TZQObj *Start(EvalTeller &teller, const TZQObj **args, long n) {
  zqreal start;
  zqreal end;
  zqreal step = ZQ_1;
  if (!RealValue(args[2], &start) || !RealValue(args[3], &end) || (n == 5 && !RealValue(args[4], &step))) {
    return TZQObj::NewError(ERBadArguementType);
  }
  if (!ListBuildIsVariable(args[1], teller.env)) return TZQObj::NewError(ERBadArguementType);
  zqreal span;
  zqreal q;
  firadd(&end, &start, &span, true);
  fidiv(&span, &step, &q);
  if (n == 4 && zqIsNeg(&q)) {
    fichs2(&q, &q);
    fichs2(&step, &step);
  }
  const int steps = fZQToInt(&q);
  if (steps > ZQObjMaxListLength - 1) return TZQObj::NewError(ERInsufisantMemory);
  if (steps < 0) return TZQObj::NewList(0L);
  TEvalFrame *frame = HandlerFrame(teller);
  if (frame == nullptr) return TZQObj::NewError(ERInvalidInput);

  TZQObj *result = TZQObj::NewList(long(steps) + 1);
  if (result->IsError()) return result;
  TZQObj *value = TZQObj::NewReal(&start, 0, true);
  TZQObj *stepObject = TZQObj::NewReal(&step, 0, true);
  value->IncRef();
  TZQObj *expression = TZQObj::PointerReplace(const_cast<TZQObj *>(args[0]), args[1], value);
  expression->IncRef();
  TZQObj *state = TZQObj::NewList(expression, value, stepObject, result);
  TZQObj::Release(expression);
  TZQObj::Release(value);
  if (state->IsError()) {
    stepObject->Delete();
    result->Delete();
    return state;
  }
  teller.ReplaceParam(0, state);
  frame->handlerState = MakeListFilling;
  frame->counter = 0;
  return teller.EvalReq(state->List()->Item(StateExpression));
}

}  // namespace

TZQObj *CallMAKELIST(const TZQVarFuncDef *, const TZQObj **args, long n) {
  EvalTeller teller(args, n);
  TEvalFrame *frame = HandlerFrame(teller);
  if (frame == nullptr || frame->handlerState != MakeListFilling) return Start(teller, args, n);

  TZQObj *const *state = args[0]->List()->Items();
  TZQObj *value = *teller.Result();
  TZQObj *element = TZQObj::New(value);
  value->Delete();
  if (element->IsError()) return element;
  TZQObj::SList *result = state[StateResult]->List();
  const long index = frame->counter;
  element->IncRef();
  TZQObj::Release(result->Items()[index]);
  result->Items()[index] = element;
  if (index + 1 == result->Length()) return state[StateResult];

  zqreal next;
  const Errors e = fNorm_L(firadd(state[StateValue]->Real()->Value(), state[StateStep]->Real()->Value(), &next), &next);
  if (e > ERInexact) return TZQObj::NewError(e);
  state[StateValue]->Real()->SetValue(&next);
  frame->counter = uint16_t(index + 1);
  return teller.EvalReq(state[StateExpression]);
}
