/*
 * Keeps the evaluation stack: frames laid in one growable block of 32-bit units, each linked back
 * to the one below. NewFrame pushes, growing the block through GainMem when room runs out;
 * DelFrame pops and drops the references the frame held. Growth may move the block, so frame
 * pointers held across a push must be read again from top.
 */
#include <cstdlib>
#include <cstring>

#include "objects/eval/eval.h"
#include "objects/eval/eval_hooks.h"
#include "objects/eval/eval_internal.h"
#include "runtime/calc_services.h"

bool TEvaluationEnvironment::init() {
  marker = EvalEnvironmentMarker;
  stack = static_cast<uint32_t *>(malloc(EvalStackStep * 4));
  top = nullptr;
  capacity = stack ? EvalStackStep : 0;
  used = 0;
  memset(&continuation, 0, sizeof continuation);
  continuation.refCount = 1;
  continuation.type = ZQObjContinuation;
  lastError = nullptr;
  memset(handlerWords, 0, sizeof handlerWords);
  stepFlag = 0;
  resume = 0;
  runTo = nullptr;
  debugWindow = nullptr;
  debugState = nullptr;
  flags = 0;
  localsEpoch = 1;
  memset(localHits, 0, sizeof localHits);
  skipFrom = skipTo = 0;
  // An ON key already held at the start must be released before it can interrupt this evaluation.
  if (CalcEvalState.keyDownMask.load(std::memory_order_relaxed) & CalcOnKeyBit) flags |= EvalFlagOnWasDown;
  return stack != nullptr;
}

TEvalFrame *TEvaluationEnvironment::Previous(TEvalFrame *f) {
  // The link counts 2-byte steps above two low flag bits: a frame 64 bytes past its predecessor
  // stores 32, and 0 marks the outermost.
  const long link = f->link & ~3L;
  if (link < 2) return nullptr;
  return reinterpret_cast<TEvalFrame *>(reinterpret_cast<char *>(f) - 2 * link);
}

bool TEvaluationEnvironment::GainMem(long units) {
  if (units < 0) return false;
  if (capacity - used < units) {
    // Grows in whole steps, by at least half the present size, so that deep evaluations copy
    // the frame memory a logarithmic number of times only.
    int64_t missing = units - (capacity - used);
    if (missing < capacity / 2) missing = capacity / 2;
    const int64_t grown = capacity + (missing + EvalStackStep - 1) / EvalStackStep * EvalStackStep;
    uint32_t *moved = static_cast<uint32_t *>(realloc(stack, size_t(grown) * 4));
    if (!moved) return false;
    // Only top is rebased; the links are relative and survive the move.
    if (top)
      top = reinterpret_cast<TEvalFrame *>(reinterpret_cast<char *>(moved) +
                                           (reinterpret_cast<char *>(top) - reinterpret_cast<char *>(stack)));
    stack = moved;
    capacity = grown;
  }
  used += units;
  return true;
}

bool TEvaluationEnvironment::NewFrame(TZQObj *obj, long n, TZQObj *const *slots) {
  if (!stack || n < 0) return false;
  // Frames start on 16-byte boundaries (used 5 gives start 8), which keeps the link's two low bits
  // free.
  const int64_t start = (used + 3) & ~int64_t(3);
  const long slotCount = n + 2;
  const long bytes = long((sizeof(TEvalFrame) + 8 * size_t(slotCount) + 15) & ~size_t(15));
  const long units = long(start - used) + bytes / 4;
  if (capacity - used < units) {
    if (!GainMem(units)) {
      // Failure tears down the whole environment, so the caller must end the evaluation instead of
      // unwinding frames.
      Delete();
      return false;
    }
  } else {
    used += units;
  }
  TEvalFrame *f = reinterpret_cast<TEvalFrame *>(stack + start);
  f->link = top ? int32_t((reinterpret_cast<char *>(f) - reinterpret_cast<char *>(top)) / 2) : 0;
  f->slotCount = uint32_t(slotCount);
  f->object = obj;
  f->state = 0;
  f->handlerState = 0;
  f->counter = 0;
  f->extra = 0;
  f->row = nullptr;
  obj->IncRef();
  TZQObj **s = f->Slots();
  long i = 0;
  if (slots != nullptr) {
    for (; i < n; ++i) {
      s[i] = slots[i];
      s[i]->IncRef();
    }
  }
  // The static 0 counts no references.
  TZQObj *const zero = ZQObjZero();
  for (; i < slotCount; ++i) s[i] = zero;
  top = f;
  return true;
}

bool TEvaluationEnvironment::DelFrame(const TZQObj *keep) {
  TEvalFrame *f = top;
  if (!f || (f->link & 1)) return false;
  // The frame may hold the last reference to keep, so it is taken before the releases.
  if (keep) keep->IncRef();
  if (f->object->Kind() == ZQObjListMap) {
    TZQObj::SListMap *map = static_cast<TZQObj::SListMap *>(f->object);
    // The map took over the frame's reference to the call; putting it back lets the code below
    // release both as for a plain call.
    f->object = map->call;
    TZQObj::Release(map->result);
    free(map);
  }
  TZQObj **s = f->Slots();
  if (f->object->Kind() == ZQObjCall) {
    for (long i = 0; i < f->ArgCount(); ++i) TZQObj::Release(s[i]);
    if (f->row && (f->row->flags & VarFuncRunTime) && (f->row->flags & VarFuncFrameOwned)) VarFuncDefFree(f->row);
  } else {
    if (f->object->Kind() == ZQObjBlock) {
      if ((f->counter & EvalBlockTableMask) != 0 || f->program != nullptr) LocalsChanged();
      EvalReleaseGroups(f);
    }
    TZQObj::Release(s[0]);
  }
  TZQObj::Release(f->object);
  used = (reinterpret_cast<uint32_t *>(f) - stack);
  // skipFrom is a unit offset plus one: popping the frame at unit 32 forgets a remembered 33.
  if (used < skipFrom) skipFrom = 0;
  top = Previous(f);
  if (keep) keep->DecRef();
  return top && !(top->link & 1);
}

void TEvaluationEnvironment::Clean() {
  while (top && !(top->link & 1)) DelFrame(nullptr);
  flags &= uint8_t(~(EvalFlagDeclarations | EvalFlagCallerMark));
  TZQObj::Release(lastError);
  lastError = nullptr;
}

void TEvaluationEnvironment::Delete() {
  Clean();
  if (debugState != nullptr && EvalHooks.debug.release != nullptr) EvalHooks.debug.release(debugState);
  debugState = nullptr;
  free(stack);
  // With stack null, a second Delete, as after a failed NewFrame, finds nothing left to free.
  stack = nullptr;
  top = nullptr;
  capacity = 0;
  used = 0;
}
