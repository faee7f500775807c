/*
 * Evaluates the call statements at the top level of a program's compiled block, each in a fresh
 * block frame with EvalFlagDeclarations set, and returns the first one whose result is an error.
 * Null means that none was recorded, which includes a program without a compiled block.
 */
#include "objects/eval/eval.h"
#include "objects/eval/names_host.h"

const TZQObj *EvalProgramDeclarations(CProgram *program) {
  if (!program || !NameHost || !NameHost->programCode) return nullptr;
  const TProgramCode *code = NameHost->programCode(program);
  if (!code || !code->compiled || code->compiled->Kind() != ZQObjBlock) return nullptr;
  TZQObj *block = code->compiled;
  const long count = block->List()->Length();
  TEvaluationEnvironment env;
  if (!env.init()) return nullptr;
  long failed = -1;
  for (long i = 0; i < count; ++i) {
    TZQObj *statement = block->List()->Item(i);
    if (statement->Kind() != ZQObjCall) continue;
    env.flags |= EvalFlagDeclarations;
    // The program's block frame gives the declarations their program; it runs no statement.
    if (!env.NewFrame(block, 0, nullptr)) break;
    env.top->program = program;
    env.LocalsChanged();
    env.top->extra = uint32_t(count);
    TZQObj *result = SubEval(statement, &env);
    // A later failure doesn't replace the first: errors at 2 and 5 return item 2.
    if (result->IsError() && failed < 0) failed = i;
    result->Delete();
    env.Clean();
  }
  env.Delete();
  return failed < 0 ? nullptr : block->List()->Item(failed);
}
