// The program debugger's side of the evaluator: the stop before a block statement and the actions
// that end it. The window that shows the stop and runs the main loop meanwhile is installed as
// EvalHooks.debug.session by the window system.
#include <cstdlib>
#include <cwchar>

#include "objects/core/buildins.h"
#include "objects/eval/eval_hooks.h"
#include "objects/eval/eval_internal.h"

namespace {

bool IsCompound(const TZQObj *statement) {
  if (statement->Kind() == ZQObjBlock) return true;
  if (statement->Kind() != ZQObjCall) return false;
  // WHILE, FOR, UNTIL, IFERR, RETURN, BREAK, CONTINUE, KILL and IFTE.
  const TZQVarFuncDef *row = statement->Function()->row;
  return (row >= &BuildIns[BuildInsWhile] && row <= &BuildIns[BuildInsKill]) || row == &BuildIns[BuildInsIfte];
}

// Whether body is the object of a frame from the top one down to last: the running block, or a
// block it runs nested in (a loop's body inside a function's body).
bool RunsIn(TEvaluationEnvironment *env, const TEvalFrame *last, const TZQObj *body) {
  for (TEvalFrame *g = env->top; g != nullptr; g = TEvaluationEnvironment::Previous(g)) {
    if (g->object == body) return true;
    if (g == last) break;
  }
  return false;
}

// "program.function" when the running block is the body of a user function of a running program,
// or runs nested in one.
wchar_t *FunctionText(TEvaluationEnvironment *env, CProgram **program) {
  *program = nullptr;
  if (NameHost == nullptr || NameHost->programCode == nullptr) return nullptr;
  for (TEvalFrame *f = env->top; f != nullptr; f = TEvaluationEnvironment::Previous(f)) {
    if (f->object == nullptr || f->object->Kind() != ZQObjBlock || f->program == nullptr) continue;
    const TProgramCode *code = NameHost->programCode(f->program);
    if (code == nullptr) continue;
    for (long i = 0; i < code->funcCount; ++i) {
      const TZQObj *fn = code->funcs[i].function;
      if (fn == nullptr || fn->Kind() != ZQObjUserFunction || !RunsIn(env, f, fn->UserFunction()->body)) continue;
      const wchar_t *display = EvalHooks.programName ? EvalHooks.programName(f->program) : nullptr;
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

}  // namespace

bool EvalDebugBefore(TEvaluationEnvironment *env, long index, const TZQObj *statement) {
  if (EvalHooks.debug.session == nullptr) return false;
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
  wchar_t *functionText = FunctionText(env, &point.program);
  point.functionText = functionText;
  env->resume = 0;
  EvalHooks.debug.session(env, &point);
  free(statementText);
  free(functionText);
  return (env->flags & EvalFlagDebugStop) != 0;
}

void EvalDebugStep(TEvaluationEnvironment *env) { env->resume = 1; }

void EvalDebugSkip(TEvaluationEnvironment *env) {
  if (TEvalFrame *block = EvalCurrentBlock(env)) block->counter |= EvalBlockSkipMark;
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
  const uint8_t savedStep = env->stepFlag;
  TZQObj *const *savedRunTo = env->runTo;
  env->stepFlag = 0;
  env->runTo = nullptr;
  TZQObj *result = EvalOnPausedFrames(env, obj);
  env->stepFlag = savedStep;
  env->runTo = savedRunTo;
  return result;
}
