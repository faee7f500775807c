#include "objects/eval/eval_internal.h"

namespace {

// Calls, units and list mappings hold no local names: name lookups step over them.
bool HoldsNoNames(const TEvalFrame *f) {
  const uint8_t k = f->object->Kind();
  return k == ZQObjCall || k == ZQObjUnit || k == ZQObjListMap;
}

int64_t UnitsOf(const TEvaluationEnvironment *env, const TEvalFrame *f) {
  return reinterpret_cast<const uint32_t *>(f) - env->stack;
}

// The first frame from f outwards that may hold names, or null; the run of frames stepped over is
// remembered in the environment, and a remembered run is crossed in one step.
TEvalFrame *NameFrameFrom(TEvaluationEnvironment *env, TEvalFrame *f) {
  TEvalFrame *const start = f;
  while (f != nullptr && HoldsNoNames(f)) {
    if (env->skipFrom != 0 && UnitsOf(env, f) == env->skipFrom - 1) {
      f = env->skipTo != 0 ? reinterpret_cast<TEvalFrame *>(env->stack + env->skipTo - 1) : nullptr;
      break;
    }
    f = TEvaluationEnvironment::Previous(f);
  }
  if (f != start) {
    env->skipFrom = UnitsOf(env, start) + 1;
    env->skipTo = f != nullptr ? UnitsOf(env, f) + 1 : 0;
  }
  return f;
}

}  // namespace

bool EvalReadFrame(TEvaluationEnvironment *env, long i, TNameFrame *out) {
  if (!env || env->marker != EvalEnvironmentMarker) return false;
  TEvalFrame *f = env->top;
  if (i > 0) {
    // Frame i - 1 is in *out: one step outwards from it.
    TEvalFrame *inner = static_cast<TEvalFrame *>(const_cast<void *>(out->position));
    f = inner != nullptr ? TEvaluationEnvironment::Previous(inner) : nullptr;
  }
  f = NameFrameFrom(env, f);
  if (!f) return false;
  out->position = f;
  out->kind = f->object->Kind();
  out->program = out->kind == ZQObjBlock ? f->program : nullptr;
  const bool block = out->kind == ZQObjBlock;
  out->groups = block ? EvalFrameGroups(f) : nullptr;
  out->groupCount = block ? long(f->counter & EvalBlockTableMask) : 0;
  return true;
}
