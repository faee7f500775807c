#include <cstdlib>
#include <cwchar>

#include "objects/eval/eval_hooks.h"
#include "objects/eval/eval_internal.h"
#include "runtime/calc_services.h"

namespace {

// The statement that was running: the object of the frame just inside the innermost block frame,
// the block itself when it is the innermost frame, the outermost frame's object without blocks.
const TZQObj *RunningStatement(TEvaluationEnvironment *env, TEvalFrame **block) {
  TEvalFrame *inner = nullptr;
  TEvalFrame *last = nullptr;
  for (TEvalFrame *f = env->top; f; f = TEvaluationEnvironment::Previous(f)) {
    if (f->object->Kind() == ZQObjBlock) {
      *block = f;
      return inner ? inner->object : f->object;
    }
    inner = f;
    last = f;
  }
  *block = nullptr;
  return last ? last->object : nullptr;
}

// The program of the first block frame with one, going outward through block frames only.
CProgram *RunningProgram(TEvalFrame *block) {
  for (TEvalFrame *f = block; f && f->object->Kind() == ZQObjBlock; f = TEvaluationEnvironment::Previous(f))
    if (f->program) return f->program;
  return nullptr;
}

size_t Length(const wchar_t *text) { return text ? wcslen(text) : 0; }

}  // namespace

void EvalComposeErrorText(TEvaluationEnvironment *env, const TZQObj *error) {
  TEvalFrame *block = nullptr;
  const TZQObj *statement = RunningStatement(env, &block);
  CProgram *program = RunningProgram(block);
  wchar_t *errorText = error->print(nullptr, false);
  wchar_t *statementText = statement ? statement->print(nullptr, false) : nullptr;
  const wchar_t *name = (program && EvalHooks.programName) ? EvalHooks.programName(program) : nullptr;
  const size_t total = Length(errorText) + Length(statementText) + Length(name) + 3;
  wchar_t *text = static_cast<wchar_t *>(malloc(total * sizeof(wchar_t)));
  if (text) {
    swprintf(text, total, L"%ls\n%ls\n%ls", errorText ? errorText : L"", statementText ? statementText : L"",
             name ? name : L"");
    CalcClearPendingErrorTexts();
    CalcEvalState.pendingErrorText = text;
  }
  free(errorText);
  free(statementText);
}
