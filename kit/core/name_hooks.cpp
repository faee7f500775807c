/*
 * Connects the evaluator's name resolution to apps and programs: a table of callbacks answers
 * questions about a CApp or CProgram, and four row handlers read and write the variables behind a
 * TZQVarFuncDef row. An app row finds its variable by name through its owner, while a program row
 * carries the program in paramAddress and the variable's index in helpId. The handlers answer with
 * ERInvalidInput when the variable cannot be found. Nothing here takes effect until
 * AppFrameworkInstallNameHost has run.
 */
#include "kit/core/name_hooks.h"

#include "kit/core/app.h"
#include "kit/core/program.h"
#include "objects/eval/access.h"
#include "objects/eval/eval.h"
#include "objects/eval/eval_hooks.h"

namespace {

// The lambdas fill TNameHost by position, so their order must follow the order of its fields.
const TNameHost FrameworkHost = {
    [](const CApp *app, const wchar_t *name) { return app->IsNameFor(name); },
    [](const CApp *app) { return app->IsBaseApp(); },
    [](const CApp *app, const wchar_t *name) { return app->GetVar(name); },
    [](const CApp *app) -> const TAppTypeInfo * {
      return app->record.base != nullptr ? &app->record.base->names : nullptr;
    },
    [](const CApp *app) { return app->program; },
    [](const CProgram *program, const wchar_t *name) { return program->IsNameFor(name); },
    [](CProgram *program) { return &program->code; },
    [](CProgram *program) { program->load(); },
};

// The rows made for an app's own variables: the variable of the row's name in its owner app.
TZQObj *AppVarGet(const TZQVarFuncDef *row, const TZQObj **, long) {
  const CApp *app = row->owner;
  // A row without an owner counts like an unknown name: both end in the error below.
  const long index = app != nullptr ? app->GetVar(row->name) : -1;
  if (index < 0) return ZQStaticError(ERInvalidInput);
  // Values sit at the odd places of the list: variable 3 has its value in item 7.
  return app->variables->List()->Item(2 * index + 1);
}

TZQObj *AppVarSet(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **, long) {
  CApp *app = row->owner;
  const long index = app != nullptr ? app->GetVar(row->name) : -1;
  if (index < 0 || value == nullptr) return ZQStaticError(ERInvalidInput);
  app->variables->List()->setVerify(2 * index + 1, value);
  return value;
}

// The rows made for a program's variables: the variable at the row's index in its program.
TProgramVar *ProgramVarOf(const TZQVarFuncDef *row) {
  auto *program = static_cast<CProgram *>(const_cast<void *>(row->paramAddress));
  const long index = long(row->helpId);
  // varCount is 0 until the program is loaded (CProgram::PublishCode), so the row of an unloaded
  // program finds no variable here.
  if (program == nullptr || index < 0 || index >= program->code.varCount) return nullptr;
  return &program->code.vars[index];
}

TZQObj *ProgramVarRecall(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  TProgramVar *variable = ProgramVarOf(row);
  if (variable == nullptr || variable->value == nullptr) return ZQStaticError(ERInvalidInput);
  return DoRclOnObj(variable->value, args, n, ZQStaticError(ERInvalidInput));
}

TZQObj *ProgramVarStore(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n) {
  TProgramVar *variable = ProgramVarOf(row);
  if (variable == nullptr || value == nullptr) return ZQStaticError(ERInvalidInput);
  // The program's file keeps its variables: it is written again, and its size counted anew.
  auto *program = static_cast<CProgram *>(const_cast<void *>(row->paramAddress));
  program->state |= ProgramChanged;
  program->sizeCache = -1;
  return DoStoOnObj(&variable->value, value, args, n, false);
}

}  // namespace

void AppFrameworkInstallNameHost() {
  NameHost = &FrameworkHost;
  EvalHooks.nameRows.appVarGet = AppVarGet;
  EvalHooks.nameRows.appVarSet = AppVarSet;
  EvalHooks.nameRows.programVarRecall = ProgramVarRecall;
  EvalHooks.nameRows.programVarStore = ProgramVarStore;
  EvalHooks.programName = [](CProgram *program) { return program->GetDisplayName(); };
}
