#include "objects/eval/eval_internal.h"

bool EvalReadFrame(TEvaluationEnvironment *env, long i, TNameFrame *out) {
  if (!env || env->marker != EvalEnvironmentMarker) return false;
  TEvalFrame *f = env->top;
  if (i > 0) {
    // Frame i - 1 is in *out: one step outwards from it.
    TEvalFrame *inner = static_cast<TEvalFrame *>(const_cast<void *>(out->position));
    f = inner != nullptr ? TEvaluationEnvironment::Previous(inner) : nullptr;
  }
  if (!f) return false;
  out->position = f;
  out->kind = f->object->Kind();
  out->program = out->kind == ZQObjBlock ? f->program : nullptr;
  const bool block = out->kind == ZQObjBlock;
  out->groups = block ? EvalFrameGroups(f) : nullptr;
  out->groupCount = block ? long(f->counter & EvalBlockTableMask) : 0;
  return true;
}
