// Evaluations on top of a waiting one: the debugger's watched expressions and the calls a
// program's window makes while the program waits for it.
#include "objects/eval/eval_internal.h"

TEvalFrame *EvalCurrentBlock(TEvaluationEnvironment *env) {
  for (TEvalFrame *f = env->top; f != nullptr; f = TEvaluationEnvironment::Previous(f))
    if (f->object != nullptr && f->object->Kind() == ZQObjBlock) return f;
  return nullptr;
}

TZQObj *EvalOnPausedFrames(TEvaluationEnvironment *env, const TZQObj *obj) {
  if (obj == nullptr) return ZQStaticError(ERInvalidInput);
  TEvalFrame *paused = EvalCurrentBlock(env);
  if (paused == nullptr) return EvalObject(obj);
  // NewFrame deletes the whole environment when memory runs out: the room is taken first, which
  // fails without harm.
  constexpr long kBarrierUnits = 16;
  if (!env->GainMem(kBarrierUnits)) return ZQStaticError(ERInsufisantMemory);
  env->used -= kBarrierUnits;
  // A frame of the paused block without local tables or program marks where the evaluation ends:
  // its value stops there (a barrier), and the names of obj are looked up through it into the
  // paused frames. Frame memory may move while obj runs: the barrier is found again by offset.
  const uint8_t savedFlags = env->flags;
  if (!env->NewFrame(paused->object, 0, nullptr)) return ZQStaticError(ERInsufisantMemory);
  env->top->link |= 1;
  const int64_t barrier = reinterpret_cast<uint32_t *>(env->top) - env->stack;
  TZQObj *result = SubEval(obj, env);
  result->IncRef();
  // Frames a failed evaluation left above the barrier go first.
  while (reinterpret_cast<uint32_t *>(env->top) - env->stack > barrier && env->DelFrame(nullptr)) {
  }
  env->top->link &= ~1;
  env->DelFrame(nullptr);
  env->flags = savedFlags;
  result->DecRef();
  return result;
}
