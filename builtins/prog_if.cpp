// IF condition THEN block [ELSE block] END, and IFERR block THEN block [ELSE block] END.
#include "builtins/prog_internal.h"
#include "objects/eval/calc_state.h"
#include "decimal/convert.h"

namespace {

// The home screen's answer receives the code of an error caught by IFERR (nothing to do while no
// calculator exists).
void StoreAnswer(Errors code) {
  if (CalcState == nullptr) return;
  zqreal value{};
  fi32ToZQ(int32_t(code), &value);
  TZQObj *answer = TZQObj::NewReal(&value);
  answer->IncRef();
  TZQObj::Release(CalcState->Ans);
  CalcState->Ans = answer;
}

}  // namespace

TZQObj *CallIF(const TZQVarFuncDef *, const TZQObj **args, long n) {
  EvalTeller t(args, n);
  TEvalFrame *f = ProgFrame(t);
  if (f == nullptr) return ZQStaticError(ERInvalidInput);
  if (f->handlerState != 0) return ProgTakeResult(t);
  zqreal condition{};
  if (!ProgConditionValue(args[0], &condition)) return ZQStaticError(ERBadArguementType);
  f->handlerState = 1;
  if (CmpIsTrue(&condition)) return t.EvalReq(args[1]);
  if (t.count == 3) return t.EvalReq(args[2]);
  return TZQObj::NewReal(0);
}

TZQObj *CallIFERR(const TZQVarFuncDef *, const TZQObj **args, long n) {
  EvalTeller t(args, n);
  TEvalFrame *f = ProgFrame(t);
  if (f == nullptr) return ZQStaticError(ERInvalidInput);
  if (t.ErrorEntry()) {
    TZQObj *error = t.env->lastError;
    // A stop (KILL, the ON key) is not an error of the block: it ends the program whatever
    // encloses it, so that a loop around IFERR can always be interrupted.
    if (f->handlerState != 0 || ProgAbandoned(f) || ProgIsStop(error)) return error;
    StoreAnswer(error->Error()->Code());
    f->handlerState = 1;
    return t.EvalReq(args[1]);
  }
  if (f->handlerState != 0 || ProgAbandoned(f)) return ProgTakeResult(t);
  if (t.count == 2) return TZQObj::NewReal(0);
  f->handlerState = 1;
  return t.EvalReq(args[2]);
}
