// The program debugger's side of the evaluator: the stop before a block statement and the actions
// that end it. The window that shows the stop and runs the main loop meanwhile is installed as
// EvalDebugSession by the window system.
#include <cstdlib>
#include <cwchar>

#include "objects/core/buildins.h"
#include "objects/eval/eval_internal.h"

TEvalDebugSession EvalDebugSession = nullptr;
TEvalDebugRelease EvalDebugRelease = nullptr;

namespace {

bool IsCompound(const TZQObj *statement) {
  if (statement->Kind() == ZQObjBlock) return true;
  if (statement->Kind() != ZQObjCall) return false;
  // WHILE, FOR, UNTIL, IFERR, RETURN, BREAK, CONTINUE, KILL and IFTE.
  const TZQVarFuncDef *row = statement->Function()->row;
  return (row >= &BuildIns[BuildInsWhile] && row <= &BuildIns[BuildInsKill]) || row == &BuildIns[BuildInsIfte];
}

// "program.function" when a running program has a user function whose body is block.
wchar_t *FunctionText(TEvaluationEnvironment *env, const TZQObj *block, CProgram **program) {
  *program = nullptr;
  if (NameHost == nullptr || NameHost->programCode == nullptr) return nullptr;
  for (TEvalFrame *f = env->top; f != nullptr; f = TEvaluationEnvironment::Previous(f)) {
    if (f->object == nullptr || f->object->Kind() != ZQObjBlock || f->program == nullptr) continue;
    const TProgramCode *code = NameHost->programCode(f->program);
    if (code == nullptr) continue;
    for (long i = 0; i < code->funcCount; ++i) {
      const TZQObj *fn = code->funcs[i].function;
      if (fn == nullptr || fn->Kind() != ZQObjUserFunction || fn->UserFunction()->body != block) continue;
      const wchar_t *display = EvalProgramName ? EvalProgramName(f->program) : nullptr;
      if (display == nullptr) display = L"";
      const wchar_t *name = code->funcs[i].name != nullptr ? code->funcs[i].name : L"";
      const size_t length = wcslen(display) + 1 + wcslen(name) + 1;
      wchar_t *text = static_cast<wchar_t *>(malloc(length * sizeof(wchar_t)));
      if (text == nullptr) return nullptr;
      swprintf(text, length, L"%ls.%ls", display, name);
      *program = f->program;
      return text;
    }
  }
  return nullptr;
}

// The innermost block frame.
TEvalFrame *CurrentBlock(TEvaluationEnvironment *env) {
  for (TEvalFrame *f = env->top; f != nullptr; f = TEvaluationEnvironment::Previous(f))
    if (f->object != nullptr && f->object->Kind() == ZQObjBlock) return f;
  return nullptr;
}

}  // namespace

bool EvalDebugBefore(TEvaluationEnvironment *env, long index, const TZQObj *statement) {
  if (EvalDebugSession == nullptr) return false;
  if (IsCompound(statement))
    env->flags |= EvalFlagDebugCompound;
  else
    env->flags &= uint8_t(~EvalFlagDebugCompound);
  env->flags &= uint8_t(~EvalFlagDebugStop);
  TEvalDebugPoint point{};
  point.index = index;
  point.block = env->top->object;
  point.statement = statement;
  wchar_t *statementText = statement->print(nullptr, false);
  point.statementText = statementText != nullptr ? statementText : L"";
  wchar_t *functionText = FunctionText(env, point.block, &point.program);
  point.functionText = functionText;
  env->resume = 0;
  EvalDebugSession(env, &point);
  free(statementText);
  free(functionText);
  return (env->flags & EvalFlagDebugStop) != 0;
}

void EvalDebugStep(TEvaluationEnvironment *env) { env->resume = 1; }

void EvalDebugSkip(TEvaluationEnvironment *env) {
  if (TEvalFrame *block = CurrentBlock(env)) block->counter |= EvalBlockSkipMark;
  if (!(env->flags & EvalFlagDebugCompound)) env->stepFlag = 0;
  env->resume = 1;
}

void EvalDebugCont(TEvaluationEnvironment *env) {
  env->stepFlag = 0;
  env->resume = 1;
}

void EvalDebugStop(TEvaluationEnvironment *env) {
  env->resume = 1;
  env->flags |= EvalFlagDebugStop;
}

TZQObj *EvalDebugEvaluate(TEvaluationEnvironment *env, const TZQObj *obj) {
  if (obj == nullptr) return ZQStaticError(ERInvalidInput);
  TEvalFrame *paused = CurrentBlock(env);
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
  const uint8_t savedStep = env->stepFlag;
  TZQObj *const *savedRunTo = env->runTo;
  if (!env->NewFrame(paused->object, 0, nullptr)) return ZQStaticError(ERInsufisantMemory);
  env->top->link |= 1;
  const int64_t barrier = reinterpret_cast<uint32_t *>(env->top) - env->stack;
  env->stepFlag = 0;
  env->runTo = nullptr;
  TZQObj *result = SubEval(obj, env);
  result->IncRef();
  // Frames a failed evaluation left above the barrier go first.
  while (reinterpret_cast<uint32_t *>(env->top) - env->stack > barrier && env->DelFrame(nullptr)) {
  }
  env->top->link &= ~1;
  env->DelFrame(nullptr);
  env->flags = savedFlags;
  env->stepFlag = savedStep;
  env->runTo = savedRunTo;
  result->DecRef();
  return result;
}
