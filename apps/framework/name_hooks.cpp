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

}  // namespace

void AppFrameworkInstallNameHost() {
  NameHost = &FrameworkHost;
  EvalProgramName = [](CProgram *program) { return program->GetDisplayName(); };
}
