/*
 * Finds the evaluation frame i steps below the top, 0 being the top itself, and describes it in
 * *out; when no such frame exists it returns false and leaves *out untouched.
 */
#include "objects/eval_internal.h"

bool EvalReadFrame(TEvaluationEnvironment *env, long i, TNameFrame *out) {
  if (!env || env->marker != EvalEnvironmentMarker) return false;
  TEvalFrame *f = env->top;
  for (long k = 0; f && k < i; ++k) f = TEvaluationEnvironment::Previous(f);
  if (!f) return false;
  out->kind = f->object->Kind();
  out->program = out->kind == ZQObjBlock ? f->program : nullptr;
  const bool block = out->kind == ZQObjBlock;
  out->groups = block ? EvalFrameGroups(f) : nullptr;
  out->groupCount = block ? long(f->counter & EvalBlockTableMask) : 0;
  return true;
}
