/*
 * Connects name resolution to apps and programs through one table of callbacks and two row
 * handlers. The handlers look up the row's name in its owner app on each call, so a row holds no
 * index that could go stale. Installing sets the table, the handlers and the program-name function
 * together.
 */
#include "apps/framework/name_hooks.h"

#include "apps/framework/app.h"
#include "apps/framework/program.h"
#include "objects/eval/eval.h"

namespace {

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
  const long index = app != nullptr ? app->GetVar(row->name) : -1;
  if (index < 0) return ZQStaticError(ERInvalidInput);
  // Two items are kept per variable, with the value at the odd place: variable 0 is read from item
  // 1, variable 1 from item 3.
  return app->variables->List()->Item(2 * index + 1);
}

TZQObj *AppVarSet(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **, long) {
  CApp *app = row->owner;
  const long index = app != nullptr ? app->GetVar(row->name) : -1;
  // An unknown name and a null value are both refused before the list is touched.
  if (index < 0 || value == nullptr) return ZQStaticError(ERInvalidInput);
  app->variables->List()->setVerify(2 * index + 1, value);
  return value;
}

}  // namespace

void AppFrameworkInstallNameHost() {
  NameHost = &FrameworkHost;
  NameRowHandlers.appVarGet = AppVarGet;
  NameRowHandlers.appVarSet = AppVarSet;
  EvalProgramName = [](CProgram *program) { return program->GetDisplayName(); };
}
