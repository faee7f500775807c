// Names of one app: its type's rows, its name hook, its own variables and its program.
#include <cstring>
#include <cwchar>

#include "objects/eval/eval_hooks.h"
#include "objects/eval/names_internal.h"
#include "objects/core/exam_restrict.h"

namespace {

const TZQVarFuncDef *FindInGroups(const TAppRowGroup *groups, long groupCount, const wchar_t *name, long mode) {
  for (long g = groupCount - 1; g >= 0; --g) {
    for (long r = groups[g].count - 1; r >= 0; --r) {
      const TZQVarFuncDef *row = &groups[g].rows[r];
      if (mode == NameModeBaseApp && (row->flags & VarFuncAppVisible) == 0) continue;
      if (row->name != nullptr && wcscmp(row->name, name) == 0) return row;
    }
  }
  return nullptr;
}

bool AppRestricted(const CApp *app, const TAppTypeInfo *type) {
  if (!NameHost->appIsBaseApp(app) && ExamIdBlocked(ExamIdUserApps)) return true;
  return type != nullptr && ExamIdBlocked(type->id);
}

}  // namespace

const TZQVarFuncDef *IsNameDefinedInApp(const CApp *app, const wchar_t *name, long mode) {
  if (app == nullptr || name == nullptr || NameHost == nullptr) return nullptr;
  const TAppTypeInfo *type = NameHost->appType(app);
  if (type == nullptr) return nullptr;
  if (const TZQVarFuncDef *row = FindInGroups(type->varGroups, type->varGroupCount, name, mode)) return row;
  return FindInGroups(type->funcGroups, type->funcGroupCount, name, mode);
}

bool FindInApp(CApp *app, const wchar_t *name, const TZQVarFuncDef **out, long mode, bool variablesOnly) {
  if (out != nullptr) *out = nullptr;
  if (app == nullptr || name == nullptr || NameHost == nullptr) return false;
  const TAppTypeInfo *type = NameHost->appType(app);
  if (AppRestricted(app, type)) return false;
  if (const TZQVarFuncDef *row = IsNameDefinedInApp(app, name, mode)) {
    if (out == nullptr) return true;
    TZQVarFuncDef *copy = VarFuncDefMalloc();
    if (copy == nullptr) return false;
    memcpy(copy, row, sizeof(TZQVarFuncDef));
    copy->flags = uint16_t(row->flags | VarFuncRunTime);
    copy->owner = app;
    *out = copy;
    return true;
  }
  if (mode == NameModeBaseApp) return false;
  if (type != nullptr && type->nameHook != nullptr) {
    const TZQVarFuncDef *made = nullptr;
    const long n = type->nameHook(name, out != nullptr ? &made : nullptr, app);
    if (n > 0 && name[n] == 0) {
      if (out != nullptr) *out = made;
      return true;
    }
    VarFuncDefFree(made);
  }
  if (NameHost->appGetVar(app, name) != -1) {
    if (out == nullptr) return true;
    TZQVarFuncDef *row = NameNewRow(name, EvalHooks.nameRows.appVarGet, EvalHooks.nameRows.appVarSet);
    if (row == nullptr) return false;
    row->helpId = NoHelpId;
    row->owner = app;
    *out = row;
    return true;
  }
  return FindInProgram(NameHost->appProgram(app), name, out, mode, variablesOnly);
}
