// The backup rows: names are checked by the stored-name rule before they reach the backups, and
// exam mode refuses writing and restoring.
#include "builtins/backups.h"
#include "builtins/builtins_hooks.h"

#include "objects/core/object.h"
#include "objects/eval/calc_state.h"

namespace {

// The name of a string argument that the stored-name rule accepts, or null.
const wchar_t *CheckedName(const TZQObj *arg) {
  if (arg == nullptr || arg->Kind() != ZQObjString) return nullptr;
  const wchar_t *name = arg->String()->Text();
  return BuiltinsHooks.storedNameInvalid != nullptr && !BuiltinsHooks.storedNameInvalid(name) ? name : nullptr;
}

bool ExamRunning() { return CalcState != nullptr && CalcState->examActive != 0; }

}  // namespace

TZQObj *CallBackup(const TZQVarFuncDef *, const TZQObj **args, long) {
  if (ExamRunning()) return TZQObj::NewError(ERDisabledFunction);
  const wchar_t *name = CheckedName(args[0]);
  if (name == nullptr) return TZQObj::NewError(ERInvalidInput);
  return TZQObj::NewReal(BuiltinsHooks.backup.backup != nullptr && BuiltinsHooks.backup.backup(name) ? 1 : 0);
}

TZQObj *CallDelBackup(const TZQVarFuncDef *, const TZQObj **args, long) {
  const wchar_t *name = CheckedName(args[0]);
  if (name == nullptr) return TZQObj::NewError(ERInvalidInput);
  if (BuiltinsHooks.backup.deleteBackup != nullptr) BuiltinsHooks.backup.deleteBackup(name);
  return TZQObj::NewReal(1);
}

TZQObj *CallRestore(const TZQVarFuncDef *, const TZQObj **args, long n) {
  if (ExamRunning()) return TZQObj::NewError(ERDisabledFunction);
  if (n == 0) {
    if (BuiltinsHooks.backup.listBackups == nullptr) return TZQObj::NewList();
    TZQObj *names = BuiltinsHooks.backup.listBackups();
    return names != nullptr ? names : TZQObj::NewError(ERInsufisantMemory);
  }
  const wchar_t *name = CheckedName(args[0]);
  if (name == nullptr) return TZQObj::NewError(ERInvalidInput);
  return TZQObj::NewReal(BuiltinsHooks.backup.restore != nullptr && BuiltinsHooks.backup.restore(name) ? 1 : 0);
}
