/*
 * Runs a program's user function inside the frame of its own call. EvalUserFnc wraps the function
 * in a temporary row and evaluates a call of it; the row's handler, ProgramFunctionEval, then
 * turns the call's frame into a block frame for the body and returns the continuation, so the
 * evaluator carries on there. EvalReleaseGroups frees the local tables of such a frame.
 */
#include <cstdlib>

#include "objects/core/buildins.h"
#include "objects/eval/eval.h"
#include "objects/eval/eval_internal.h"
#include "objects/eval/names_host.h"
#include "runtime/calc_services.h"

TNameLocalGroup *EvalFrameGroups(TEvalFrame *f) { return reinterpret_cast<TNameLocalGroup *>(&f->Slots()[1]); }

void EvalReleaseGroups(TEvalFrame *f) {
  TNameLocalGroup *groups = EvalFrameGroups(f);
  // The low bits of counter give the number of tables; a counter of 0 starts g at -1, so nothing
  // is freed.
  for (long g = long(f->counter & EvalBlockTableMask) - 1; g >= 0; --g) {
    for (long k = 0; k < groups[g].count; ++k) TZQObj::Release(groups[g].slots[k]);
    free(groups[g].slots);
    free(const_cast<const wchar_t **>(groups[g].names));
  }
  f->counter = 0;
}

TZQObj *ProgramFunctionEval(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  const TZQObj *function = reinterpret_cast<const TZQObj *>(row->helpId);
  if (!function || function->Kind() != ZQObjUserFunction || n < 0 || function->UserFunction()->ParamCount() != n)
    return ZQStaticError(ERInvalidInput);
  TZQObj *body = function->UserFunction()->body;
  TEvaluationEnvironment *env = reinterpret_cast<TEvaluationEnvironment *>(const_cast<TZQObj *>(args[n]));
  if (!env || env->marker != EvalEnvironmentMarker || !body || body->Kind() != ZQObjBlock)
    return ZQStaticError(ERInvalidInput);
  TEvalFrame *f = env->top;
  if (!f || f->object->Kind() != ZQObjCall || f->ArgCount() != n) return ZQStaticError(ERInvalidInput);
  if (env->used > EvalProgramFrameLimit) return ZQStaticError(ERRecursionLimit);

  // The argument values become the first local table: the names point into the function.
  TZQObj **values = nullptr;
  const wchar_t **names = nullptr;
  if (n > 0) {
    values = static_cast<TZQObj **>(malloc(sizeof(TZQObj *) * size_t(n)));
    names = static_cast<const wchar_t **>(malloc(sizeof(wchar_t *) * size_t(n)));
    if (!values || !names) {
      free(values);
      free(names);
      return ZQStaticError(ERInsufisantMemory);
    }
  }
  // The frame needs slot 0 for the statement value and three slots for the table.
  const uint32_t slotCount = n > 0 ? 4 : 2;
  // GainMem may move the stack, so the frame's place is kept as an offset and f is read again from
  // env->top afterwards.
  const int64_t start = reinterpret_cast<uint32_t *>(f) - env->stack;
  // The byte size is rounded up to 16 and turned into 4-byte units: 72 bytes would become 80, or
  // 20 units.
  const int64_t end = start + int64_t((sizeof(TEvalFrame) + 8 * slotCount + 15) & ~size_t(15)) / 4;
  // On failure the arguments still belong to the frame, so only the two arrays are freed.
  if (end > env->used && !env->GainMem(long(end - env->used))) {
    free(values);
    free(names);
    return ZQStaticError(ERInsufisantMemory);
  }
  f = env->top;
  TZQObj **s = f->Slots();
  for (long i = 0; i < n; ++i) {
    values[i] = s[i];  // the frame's reference moves into the table
    names[i] = function->UserFunction()->String(i + 1);
  }
  // The program is read out first because the next line may free the row.
  CProgram *program = static_cast<CProgram *>(const_cast<void *>(row->paramAddress));
  if ((row->flags & VarFuncRunTime) && (row->flags & VarFuncFrameOwned)) VarFuncDefFree(row);
  TZQObj *call = f->object;
  // The frame takes its reference on body before dropping the one on call, in case that release
  // frees what call refers to.
  body->IncRef();
  f->object = body;
  TZQObj::Release(call);
  f->slotCount = slotCount;
  f->state = 0;
  f->handlerState = 0;
  f->extra = 0;
  f->program = program;
  f->counter = 0;
  env->LocalsChanged();
  s[0] = ZQObjZero();
  if (n > 0) {
    TNameLocalGroup *group = EvalFrameGroups(f);
    group->count = n;
    group->names = names;
    group->slots = values;
    f->counter = 1;
  }
  env->used = end;
  env->continuation.next = ZQObjZero();
  return &env->continuation;
}

TZQObj *EvalUserFnc(const TZQObj *function, CProgram *program, TZQObj *const *args, long n, bool debug) {
  CalcClearPendingErrorTexts();
  if (!function) return ZQStaticError(ERNone);
  if (n < 0 || n > EvalMaxArgs) return ZQStaticError(ERBadArguementCount);
  TZQVarFuncDef *row = VarFuncDefMalloc();
  if (!row) return ZQStaticError(ERInsufisantMemory);
  // Without VarFuncFrameOwned, ProgramFunctionEval leaves the row for this function to free.
  row->flags = VarFuncRunTime;
  row->evaluate = ProgramFunctionEval;
  row->minArgs = uint8_t(n);
  row->maxArgs = uint8_t(n);
  row->evalMask = 0xFFFF;
  row->paramAddress = program;
  row->helpId = reinterpret_cast<uint64_t>(function);
  TZQObj *call = TZQObj::NewFuncVar(row, args, n);
  if (debug && !call->IsError()) {
    TZQObj *wrapped = TZQObj::NewFuncVar(&BuildIns[BuildInsDebug], call);
    if (wrapped->IsError()) call->Delete();
    call = wrapped;
  }
  if (call->IsError()) {
    VarFuncDefFree(row);
    return call;
  }
  // The call is held through the evaluation and the result is held while the call is released,
  // since the result may be part of it. The row goes after the call that refers to it.
  call->IncRef();
  TZQObj *result = EvalObject(call);
  result->IncRef();
  TZQObj::Release(call);
  VarFuncDefFree(row);
  result->DecRef();
  return result;
}
