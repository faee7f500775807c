#include <cstdlib>

#include "objects/core/buildins.h"
#include "objects/eval/eval.h"
#include "objects/eval/eval_internal.h"
#include "objects/core/exam_restrict.h"
#include "objects/eval/names.h"
#include "runtime/calc_services.h"

namespace {

enum Phase { kDispatch, kFrameStep, kDeliver, kDeliverError, kEnd };

// Exam-mode ids of values.
enum : long { kExamUnits = 4, kExamMatrices = 5, kExamComplex = 6 };

bool IsRowCall(const TZQObj *obj, long place) {
  return obj->Kind() == ZQObjCall && obj->Function()->row == &BuildIns[place];
}

bool ValueForbidden(const TZQObj *x) {
  switch (x->Kind()) {
    case ZQObjUnit:
      return ExamIdBlocked(kExamUnits);
    case ZQObjComplex:
      return ExamIdBlocked(kExamComplex);
    case ZQObjMatrix:
      return ExamIdBlocked(kExamMatrices) || ((x->type & ZQObjComplexMatrix) && ExamIdBlocked(kExamComplex));
    default:
      return false;
  }
}

bool RowForbidden(const TZQVarFuncDef *row) { return ExamIdBlocked(row->commandId) || ExamIdBlocked(row->commandId2); }

// The host's wish for the screen as the running evaluation has drawn it so far.
void PresentWhenWanted() {
  if (CalcEvalState.screenWanted.load(std::memory_order_relaxed) && CalcEvalState.screenWanted.exchange(false) &&
      CalcEvalState.presentScreen != nullptr)
    CalcEvalState.presentScreen();
}

// The interruption check: true when the ON key was pressed since the last look.
bool OnKeyPressed(TEvaluationEnvironment *env) {
  const bool down = CalcEvalState.keyDownMask.load(std::memory_order_relaxed) & CalcOnKeyBit;
  if (env->flags & EvalFlagOnWasDown) {
    if (!down) env->flags &= uint8_t(~EvalFlagOnWasDown);
    return false;
  }
  if (!down) return false;
  env->flags |= EvalFlagOnWasDown | EvalFlagInterrupted;
  return true;
}

// Frees an object the loop was about to evaluate that nothing took over: a call a handler has just
// made and handed back, whose frame would have held it (and freed the run-time row that the frame
// owns). An object a frame took in the meantime is left to that frame.
void DropUnheld(TZQObj *x) {
  if (x->refCount != 0) return;
  if (x->Kind() == ZQObjCall) {
    const TZQVarFuncDef *row = x->Function()->row;
    if (row && (row->flags & VarFuncRunTime) && (row->flags & VarFuncFrameOwned)) VarFuncDefFree(row);
  }
  x->Delete();
}

// Pushes the frame of a call; x becomes an error when the call cannot run.
Phase PushCall(TEvaluationEnvironment *env, TZQObj *&x) {
  TZQObj::SFunction *call = x->Function();
  // A local read by its bare name is delivered without a frame or a row.
  if (TZQObj **slot = FindBareLocal(env, x)) {
    x = *slot;
    return x->IsError() ? kDeliverError : kDeliver;
  }
  const long n = call->ArgCount();
  if (n > EvalMaxArgs) {
    x = ZQStaticError(ERBadArguementCount);
    return kDeliverError;
  }
  if (!env->NewFrame(x, n, call->Args())) {
    x = ZQStaticError(ERInsufisantMemory);
    return kEnd;
  }
  const TZQVarFuncDef *row = call->row;
  if (!row) {
    const TZQObj *callee = call->callee;
    const TZQVarFuncDef *found = nullptr;
    if (callee && callee->Kind() == ZQObjIdnt && GetUserObject(env, callee->Idnt(), &found, false, false) && found) {
      if (found->flags & VarFuncRunTime) const_cast<TZQVarFuncDef *>(found)->flags |= VarFuncFrameOwned;
      env->top->row = found;
      row = found;
    } else if (callee && callee->Kind() == ZQObjIdnt && (callee->type & ZQObjMayBeUndefined)) {
      env->DelFrame(x);
      return kDeliver;  // stays symbolic
    } else {
      x = ZQStaticError(ERUnmatchControlWord);
      return kDeliverError;
    }
  } else {
    env->top->row = row;
  }
  if (RowForbidden(row)) {
    x = ZQStaticError(ERDisabledFunction);
    return kDeliverError;
  }
  return kFrameStep;
}

// Calls the row of the top call frame with its slots; catching is the error re-entry.
TZQObj *CallRow(TEvaluationEnvironment *env, bool catching) {
  TEvalFrame *f = env->top;
  TZQObj **s = f->Slots();
  const long n = f->ArgCount();
  s[n] = reinterpret_cast<TZQObj *>(env);
  const TZQObj *call = f->object;
  if (catching) return evalGet(f->row, const_cast<const TZQObj **>(s), int(~n));
  if (call->Function()->IsStore()) {
    if (!f->row->store) return ZQStaticError(ERUndefinedNativeCall);
    return f->row->store(f->row, const_cast<TZQObj *>(call)->Function()->StoreValue(), const_cast<const TZQObj **>(s),
                         n);
  }
  return evalGet(f->row, const_cast<const TZQObj **>(s), int(n));
}

// A symbolic argument made an operation fail with 47: the call rebuilt on the evaluated
// arguments instead.
TZQObj *SymbolicFallback(TEvaluationEnvironment *env, TZQObj *r) {
  if (!r->IsError() || r->Error()->Code() != ERBadArguementType) return r;
  TEvalFrame *f = env->top;
  const TZQVarFuncDef *row = f->row;
  const long n = f->ArgCount();
  if (row < &BuildIns[0] || row >= &BuildIns[BuildInsSegment1End] || n == 0) return r;
  TZQObj **s = f->Slots();
  bool symbolic = false;
  for (long i = 0; i < n && i < 16; ++i)
    if (((row->evalMask >> i) & 1) && s[i]->Kind() == ZQObjCall) symbolic = true;
  if (!symbolic) return r;
  return TZQObj::NewFuncVar(row, s, n);
}

// What to do with a handler's result r: a continuation is evaluated in the frame, anything else
// ends the call.
Phase HandlerResult(TEvaluationEnvironment *env, TZQObj *r, TZQObj *&x) {
  if (r->Kind() == ZQObjContinuation) {
    TEvalFrame *f = env->top;
    if (f->object->Kind() == ZQObjCall && !(f->state & EvalStateFinishing)) f->extra |= EvalMarkRequest;
    x = static_cast<TZQObj::SContinuation *>(r)->next;
    return kDispatch;
  }
  x = r;
  // A store handler reports a done store by the error object of code 0 or 1: a value for the
  // operator that asked for the store, not a failure to unwind.
  const TZQObj *call = env->top->object;
  const bool stored =
      r->IsError() && r->Error()->Code() <= ERInexact && call->Kind() == ZQObjCall && call->Function()->IsStore();
  if (!env->DelFrame(x)) return kEnd;
  return x->IsError() && !stored ? kDeliverError : kDeliver;
}

// Puts x into the result slot of the top call frame (one reference).
void StoreResult(TEvalFrame *f, TZQObj *x) {
  x->IncRef();
  f->Slots()[f->ArgCount() + 1] = x;
}

// Scans the list arguments of a mapped call: -1 none, -2 lengths differ, else the common length.
// List literals are evaluated here, whatever the argument mask, except the whole term of a row
// that substitutes its variable into the term itself.
long CommonListLength(TEvalFrame *f) {
  TZQObj **s = f->Slots();
  const long first = (f->row->flags & VarFuncWholeTerm) ? 1 : 0;
  long length = -1;
  for (long i = f->ArgCount() - 1; i >= first; --i) {
    if (IsRowCall(s[i], BuildInsEvalList)) {
      TZQObj *v = EvalObject(s[i]);
      v->IncRef();
      TZQObj::Release(s[i]);
      s[i] = v;
    }
    if (s[i]->Kind() != ZQObjList) continue;
    const long l = s[i]->List()->Length();
    if (length >= 0 && l != length) return -2;
    length = l;
  }
  return length;
}

// The list-mapping step of the top frame: pushes the call for the next index, or ends.
Phase MapStep(TEvaluationEnvironment *env, TZQObj *&x) {
  TEvalFrame *f = env->top;
  TZQObj::SListMap *map = static_cast<TZQObj::SListMap *>(f->object);
  if (map->next >= map->size) {
    TZQObj *result = map->result;
    f->object = map->call;
    free(map);
    result->DecRef();
    x = result;
    if (!env->DelFrame(x)) return kEnd;
    return kDeliver;
  }
  const long n = f->ArgCount();
  TZQObj *slots[EvalMaxArgs];
  for (long i = 0; i < n; ++i) {
    TZQObj *s = f->Slots()[i];
    slots[i] = s->Kind() == ZQObjList ? s->List()->Item(long(map->next)) : s;
  }
  const TZQVarFuncDef *row = f->row;
  if (row->flags & VarFuncRunTime) {
    TZQVarFuncDef *copy = VarFuncDefMalloc();
    if (!copy) {
      x = ZQStaticError(ERInsufisantMemory);
      return kDeliverError;
    }
    *copy = *row;
    copy->flags |= VarFuncRunTime | VarFuncFrameOwned;
    row = copy;
  }
  if (!env->NewFrame(map->call, n, slots)) {
    VarFuncDefFree(row);
    x = ZQStaticError(ERInsufisantMemory);
    return kEnd;
  }
  env->top->row = row;
  return kFrameStep;
}

// Turns the top call frame into a list mapping when its row maps and list arguments exist.
Phase StartMapping(TEvaluationEnvironment *env, TZQObj *&x, bool *mapped) {
  *mapped = false;
  TEvalFrame *f = env->top;
  const long length = CommonListLength(f);
  if (length == -2) {
    x = ZQStaticError(ERBadArguementCount);
    return kDeliverError;
  }
  if (length < 0) return kFrameStep;
  TZQObj *result = TZQObj::NewList(length);
  if (result->IsError()) {
    x = result;
    return kDeliverError;
  }
  TZQObj::SListMap *map = static_cast<TZQObj::SListMap *>(malloc(sizeof(TZQObj::SListMap)));
  if (!map) {
    result->Delete();
    x = ZQStaticError(ERInsufisantMemory);
    return kDeliverError;
  }
  map->refCount = 1;
  map->type = ZQObjListMap;
  map->count = 0;
  map->length = 0;
  map->call = f->object;
  map->next = 0;
  map->size = length;
  map->result = result;
  result->IncRef();
  f->object = map;
  *mapped = true;
  return MapStep(env, x);
}

Phase CallStep(TEvaluationEnvironment *env, TZQObj *&x) {
  TEvalFrame *f = env->top;
  const TZQObj::SFunction *call = f->object->Function();
  const TZQVarFuncDef *row = f->row;
  const long n = f->ArgCount();
  TZQObj **s = f->Slots();
  if (!(f->extra & EvalMarkRequest)) {
    long cursor = f->state & EvalStateCursor;
    if ((call->type & ZQObjNoArgEval) && row != &BuildIns[BuildInsExport]) {
      cursor = n;
    } else {
      for (;;) {
        while (cursor < n && !(cursor < 16 && ((row->evalMask >> cursor) & 1)) && !IsRowCall(s[cursor], BuildInsEval))
          ++cursor;
        // An argument that reads a local by its bare name takes the local's value here, as its
        // evaluation would deliver it; any other argument goes through the loop.
        TZQObj **slot = cursor < n ? FindBareLocal(env, s[cursor]) : nullptr;
        if (slot == nullptr || (*slot)->IsError() || ValueForbidden(*slot)) break;
        TZQObj *value = *slot;
        value->IncRef();
        TZQObj::Release(s[cursor]);
        s[cursor] = value;
        ++cursor;
      }
    }
    f->state = uint8_t((f->state & ~EvalStateCursor) | cursor);
    if (cursor < n) {
      x = s[cursor];
      return kDispatch;
    }
    if ((row->flags & VarFuncMapLists) && !(n == 1 && (row->flags & VarFuncWholeList))) {
      bool mapped;
      const Phase p = StartMapping(env, x, &mapped);
      if (mapped || p != kFrameStep) return p;
    }
  }
  TZQObj *r = CallRow(env, false);
  if (r->Kind() != ZQObjContinuation) r = SymbolicFallback(env, r);
  return HandlerResult(env, r, x);
}

Phase UnitStep(TEvaluationEnvironment *env, TZQObj *&x) {
  TEvalFrame *f = env->top;
  TZQObj *value = f->Slots()[0];
  if ((f->state & EvalStateCursor) == 0) {
    x = value;
    return kDispatch;
  }
  TZQObj::SUnit *unit = f->object->Unit();
  x = value == unit->value
          ? f->object
          : TZQObj::NewUnit(unit->Text(), unit->TextLength(), unit->Factors(), unit->factorBytes, value);
  if (!env->DelFrame(x)) return kEnd;
  return x->IsError() ? kDeliverError : kDeliver;
}

Phase BlockStep(TEvaluationEnvironment *env, TZQObj *&x) {
  TEvalFrame *f = env->top;
  const TZQObj::SList *block = f->object->List();
  TZQObj **value = &f->Slots()[0];
  if (f->counter & EvalBlockSkipMark) {
    env->stepFlag = 1;
    f->counter &= uint16_t(~EvalBlockSkipMark);
  }
  if (f->extra >= uint32_t(block->Length())) {
    x = *value;
    x->DecRef();
    *value = ZQObjZero();
    if (!env->DelFrame(x)) return kEnd;
    return kDeliver;
  }
  TZQObj::Release(*value);
  *value = ZQObjZero();
  const long index = long(f->extra++);
  if (env->runTo == &block->Items()[index]) env->stepFlag = 1;
  x = block->Item(index);
  if (env->stepFlag && EvalDebugBefore(env, index, x)) {
    x = ZQStaticError(ERUserBreak);
    return kEnd;
  }
  return kDispatch;
}

Phase FrameStep(TEvaluationEnvironment *env, TZQObj *&x) {
  switch (env->top->object->Kind()) {
    case ZQObjCall:
      return CallStep(env, x);
    case ZQObjUnit:
      return UnitStep(env, x);
    case ZQObjBlock:
      return BlockStep(env, x);
    case ZQObjListMap:
      return MapStep(env, x);
    default:
      x = ZQStaticError(ERBreakContinueKill);
      return kDeliverError;
  }
}

Phase Deliver(TEvaluationEnvironment *env, TZQObj *&x) {
  if (ValueForbidden(x)) {
    x = ZQStaticError(ERDisabledFunction);
    return kDeliverError;
  }
  TEvalFrame *f = env->top;
  if (!f || (f->link & 1)) return kEnd;
  TZQObj **s = f->Slots();
  switch (f->object->Kind()) {
    case ZQObjCall: {
      if (f->state & EvalStateFinishing) {
        if (f->row->flags & VarFuncCatchErrors) {
          StoreResult(f, x);
          f->extra |= EvalMarkRequest;
          TZQObj *r = CallRow(env, false);
          return HandlerResult(env, r, x);
        }
        if (!env->DelFrame(x)) return kEnd;
        return kDeliver;
      }
      if (f->extra & EvalMarkRequest) {
        StoreResult(f, x);
        return HandlerResult(env, CallRow(env, false), x);
      }
      const long cursor = f->state & EvalStateCursor;
      x->IncRef();
      TZQObj::Release(s[cursor]);
      s[cursor] = x;
      f->state = uint8_t((f->state & ~EvalStateCursor) | ((cursor + 1) & EvalStateCursor));
      return kFrameStep;
    }
    case ZQObjUnit:
      x->IncRef();
      TZQObj::Release(s[0]);
      s[0] = x;
      f->state = uint8_t(f->state + 1);
      return kFrameStep;
    case ZQObjListMap: {
      TZQObj::SListMap *map = static_cast<TZQObj::SListMap *>(f->object);
      x->IncRef();
      map->result->List()->Items()[map->next++] = x;
      return kFrameStep;
    }
    case ZQObjBlock:
      x->IncRef();
      TZQObj::Release(s[0]);
      s[0] = x;
      return kFrameStep;
    default:
      x = ZQStaticError(ERBreakContinueKill);
      return kDeliverError;
  }
}

Phase DeliverError(TEvaluationEnvironment *env, TZQObj *&x, bool *composed) {
  TEvalFrame *f = env->top;
  if (!f || (f->link & 1)) return kEnd;
  if (!*composed && x->Error()->Code() != ERBreakContinueKill) {
    *composed = true;
    EvalComposeErrorText(env, x);
  }
  if (f->object->Kind() == ZQObjListMap) {
    TZQObj::SListMap *map = static_cast<TZQObj::SListMap *>(f->object);
    f->object = map->call;
    TZQObj::Release(map->result);
    free(map);
  }
  if (f->object->Kind() == ZQObjCall && f->row && (f->row->flags & VarFuncCatchErrors)) {
    x->IncRef();
    TZQObj::Release(env->lastError);
    env->lastError = x;
    return HandlerResult(env, CallRow(env, true), x);
  }
  if (!env->DelFrame(x)) return kEnd;
  return kDeliverError;
}

// The end of an evaluation: the frames are popped and the marks of the run cleared.
TZQObj *Finish(TEvaluationEnvironment *env, TZQObj *x) {
  if (x->IsError() && (x->Error()->Code() == ERUserBreak || x->Error()->Code() == ERBreakContinueKill))
    CalcEvalState.flagWord |= CalcFlagEvalBroken;
  if (env->flags & EvalFlagInterrupted) {
    env->flags &= uint8_t(~EvalFlagInterrupted);
    if (CalcEvalState.clearMessageQueue) CalcEvalState.clearMessageQueue();
  }
  if (env->top && (env->top->link & 1)) return x;
  env->stepFlag = 0;
  env->runTo = nullptr;
  x->IncRef();
  while (env->top && !(env->top->link & 1)) env->DelFrame(x);
  env->flags &= uint8_t(~(EvalFlagDeclarations | EvalFlagCallerMark));
  TZQObj::Release(env->lastError);
  env->lastError = nullptr;
  x->DecRef();
  return x;
}

// Starts the evaluation of x: pushes its frame, or delivers it as it is.
Phase Dispatch(TEvaluationEnvironment *env, TZQObj *&x) {
  switch (x->Kind()) {
    case ZQObjCall:
      return PushCall(env, x);
    case ZQObjUnit:
      if (ExamIdBlocked(kExamUnits)) {
        x = ZQStaticError(ERDisabledFunction);
        return kDeliverError;
      }
      if (!env->NewFrame(x, 1, &x->Unit()->value)) {
        x = ZQStaticError(ERInsufisantMemory);
        return kEnd;
      }
      return kFrameStep;
    case ZQObjBlock:
      if (!env->NewFrame(x, 0, nullptr)) {
        x = ZQStaticError(ERInsufisantMemory);
        return kEnd;
      }
      return kFrameStep;
    case ZQObjError:
      return kDeliverError;
    default:
      return kDeliver;
  }
}

}  // namespace

TZQObj *SubEval(const TZQObj *obj, TEvaluationEnvironment *env) {
  if (!obj) return ZQStaticError(ERInvalidInput);
  TZQObj *x = const_cast<TZQObj *>(obj);
  if (!env->stack) return ZQStaticError(ERInsufisantMemory);
  bool composed = false;
  Phase phase = kDispatch;
  for (;;) {
    switch (phase) {
      case kDispatch: {
        // What a handler handed back may be held by nothing until its frame takes it; when it is
        // replaced by an error before that, it is freed here. The caller's object stays its own.
        TZQObj *const unheld = x != obj && x->IsHeap() && x->refCount == 0 ? x : nullptr;
        PresentWhenWanted();
        if (OnKeyPressed(env)) {
          x = ZQStaticError(ERBreakContinueKill);
          phase = kDeliverError;
        } else {
          phase = Dispatch(env, x);
        }
        if (unheld && x != unheld) DropUnheld(unheld);
        break;
      }
      case kFrameStep:
        phase = FrameStep(env, x);
        break;
      case kDeliver:
        phase = Deliver(env, x);
        break;
      case kDeliverError:
        phase = DeliverError(env, x, &composed);
        break;
      case kEnd:
        return Finish(env, x);
    }
  }
}
