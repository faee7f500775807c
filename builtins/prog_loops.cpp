// WHILE condition DO body END and REPEAT body UNTIL condition END.
#include "builtins/prog_internal.h"

namespace {

// Handler states of both loops.
enum : uint8_t { StateFirst = 0, StateBody = 1, StateCondition = 2 };

// What a loop does on its error re-entry; ProgLoopContinues goes to the loop's next test.
TZQObj *PassOrEnd(TProgAbsorb what, TZQObj *error) { return what == ProgLoopEnds ? TZQObj::NewReal(0) : error; }

// The entry checks both loops share: the value that ends the loop now, or null when it goes on;
// *caught tells that an error re-entry was absorbed and the loop continues with its next test.
TZQObj *LoopEntry(EvalTeller &t, TEvalFrame *f, bool *caught) {
  *caught = false;
  if (t.ErrorEntry()) {
    TZQObj *error = t.env->lastError;
    if (ProgAbandoned(f)) return error;
    const TProgAbsorb what = ProgAbsorb(error, f->handlerState == StateBody);
    if (what != ProgLoopContinues) return PassOrEnd(what, error);
    *caught = true;
    return nullptr;
  }
  return ProgAbandoned(f) ? ProgTakeResult(t) : nullptr;
}

}  // namespace

TZQObj *CallWHILE(const TZQVarFuncDef *, const TZQObj **args, long n) {
  EvalTeller t(args, n);
  TEvalFrame *f = ProgFrame(t);
  if (f == nullptr) return ZQStaticError(ERInvalidInput);
  bool caught;
  if (TZQObj *end = LoopEntry(t, f, &caught)) return end;
  if (f->handlerState != StateCondition) {
    f->handlerState = StateCondition;
    return t.EvalReq(args[0]);
  }
  f->handlerState = StateBody;
  TZQObj *value = ProgTakeResult(t);
  zqreal condition;
  const bool valid = ProgConditionValue(value, &condition);
  value->Delete();
  if (!valid) return ZQStaticError(ERBadArguementType);
  if (CmpIsTrue(&condition)) return t.EvalReq(args[1]);
  return TZQObj::NewReal(0);
}

TZQObj *CallUNTIL(const TZQVarFuncDef *, const TZQObj **args, long n) {
  EvalTeller t(args, n);
  TEvalFrame *f = ProgFrame(t);
  if (f == nullptr) return ZQStaticError(ERInvalidInput);
  bool caught;
  if (TZQObj *end = LoopEntry(t, f, &caught)) return end;
  if (caught) f->handlerState = StateBody;
  switch (f->handlerState) {
    case StateFirst:
      f->handlerState = StateBody;
      return t.EvalReq(args[0]);
    case StateBody:
      f->handlerState = StateCondition;
      return t.EvalReq(args[1]);
    default:
      break;
  }
  TZQObj *value = ProgTakeResult(t);
  zqreal condition;
  if (!ProgConditionValue(value, &condition)) {
    value->Delete();
    return ZQStaticError(ERBadArguementType);
  }
  if (CmpIsTrue(&condition)) return value;
  value->Delete();
  f->handlerState = StateBody;
  return t.EvalReq(args[0]);
}
