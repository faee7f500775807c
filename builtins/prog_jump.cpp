// RETURN, BREAK, CONTINUE and KILL.
#include "builtins/prog_internal.h"

namespace {

// The highest loop level BREAK and CONTINUE accept.
constexpr long MaxLoopLevel = 63;
// Block frames: the statement index that ends the block at once, and the stop mark in the top
// bits of the frame's group word.
constexpr uint32_t BlockIndexPastEnd = 0xFFFF;
constexpr uint16_t BlockStopMark = 0x8000;

// A signal of level sign * k, k from the optional argument (1 to 63, 1 without one).
TZQObj *Signal(const TZQObj **args, long n, long sign) {
  const long count = n >= 0 ? n : ~n;
  long long k = 1;
  if (count == 1 && (!args[0]->GetInteger(&k) || k < 1 || k > MaxLoopLevel)) return ZQStaticError(ERInvalidInput);
  return ProgNewSignal(sign * long(k));
}

}  // namespace

TZQObj *CallRETURN(const TZQVarFuncDef *, const TZQObj **args, long n) {
  EvalTeller t(args, n);
  // Every frame up to the body of the running program function ends with the value: calls are
  // marked abandoned (the catching rows then hand the value on), blocks skip their statements.
  for (TEvalFrame *f = ProgFrame(t); f != nullptr; f = TEvaluationEnvironment::Previous(f)) {
    if (f->link & 1) break;
    if (f->object->Kind() == ZQObjCall) {
      f->state |= EvalStateFinishing;
    } else if (f->object->Kind() == ZQObjBlock) {
      f->extra = BlockIndexPastEnd;
      f->counter |= BlockStopMark;
      if (f->program != nullptr) break;
    }
  }
  if (t.count == 1) return const_cast<TZQObj *>(args[0]);
  return TZQObj::NewReal(0);
}

TZQObj *CallBREAK(const TZQVarFuncDef *, const TZQObj **args, long n) { return Signal(args, n, -1); }

TZQObj *CallCONTINUE(const TZQVarFuncDef *, const TZQObj **args, long n) { return Signal(args, n, 1); }

TZQObj *CallKILL(const TZQVarFuncDef *, const TZQObj **, long) { return ZQStaticError(ERBreakContinueKill); }
