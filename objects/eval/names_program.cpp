// Names of one program: its functions and its variables.
#include <cwchar>

#include "objects/eval/eval_hooks.h"
#include "objects/eval/names_internal.h"
#include "objects/core/exam_restrict.h"

namespace {

const TProgramFunc *FindFunction(TProgramCode *code, const wchar_t *name) {
  for (long i = 0; i < code->funcCount; ++i)
    if (code->funcs[i].name != nullptr && wcscmp(code->funcs[i].name, name) == 0) return &code->funcs[i];
  return nullptr;
}

long FindVariable(const TProgramCode *code, const wchar_t *name) {
  for (long i = code->varCount - 1; i >= 0; --i)
    if (wcscmp(code->vars[i].name, name) == 0) return i;
  return -1;
}

bool FunctionRow(CProgram *program, const TProgramFunc *f, const TZQVarFuncDef **out) {
  TZQVarFuncDef *row =
      NameNewRow(f->function->UserFunction()->String(0), EvalHooks.nameRows.programFunctionCall, nullptr);
  if (row == nullptr) return false;
  const long p = f->function->UserFunction()->ParamCount();
  row->flags = VarFuncRunTime;
  row->minArgs = uint8_t(p);
  row->maxArgs = uint8_t(p);
  row->paramAddress = program;
  row->helpId = reinterpret_cast<uint64_t>(f->function);
  *out = row;
  return true;
}

bool VariableRow(CProgram *program, TProgramCode *code, long index, const TZQVarFuncDef **out) {
  TZQVarFuncDef *row =
      NameNewRow(code->vars[index].name, EvalHooks.nameRows.programVarRecall, EvalHooks.nameRows.programVarStore);
  if (row == nullptr) return false;
  row->paramAddress = program;
  row->helpId = uint64_t(index);
  *out = row;
  return true;
}

}  // namespace

bool FindInProgram(CProgram *program, const wchar_t *name, const TZQVarFuncDef **out, long mode, bool variablesOnly) {
  if (out != nullptr) *out = nullptr;
  if (program == nullptr || name == nullptr || NameHost == nullptr) return false;
  if (ExamIdBlocked(ExamIdPrograms1) || ExamIdBlocked(ExamIdPrograms2)) return false;
  TProgramCode *code = NameHost->programCode(program);
  if (code == nullptr) return false;
  if (!variablesOnly) {
    const TProgramFunc *f = FindFunction(code, name);
    if (f == nullptr && !code->loaded && NameHost->programLoad != nullptr) {
      NameHost->programLoad(program);
      f = FindFunction(code, name);
    }
    if (f != nullptr) {
      if (mode == NameModeExported && (f->function->type & UserFunctionExported) == 0) return false;
      return out == nullptr || FunctionRow(program, f, out);
    }
  }
  long index = FindVariable(code, name);
  if (index < 0 && !code->loaded && NameHost->programLoad != nullptr) {
    NameHost->programLoad(program);
    index = FindVariable(code, name);
  }
  if (index < 0) return false;
  if (mode == NameModeExported && (code->vars[index].flags & ProgramVarExported) == 0) return false;
  return out == nullptr || VariableRow(program, code, index, out);
}
