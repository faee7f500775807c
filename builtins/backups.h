// Backup, DelBackup and Restore: the calculator's backups as settings rows. The backups themselves
// (writing, deleting, listing and restoring the archives) belong to the calculator core and are
// reached through BuiltinsHooks.backup, which the core fills once it keeps backups.
#pragma once

#include "objects/core/vardef.h"

struct TBackupHost {
  // Writes the backup of that name; false when it failed.
  bool (*backup)(const wchar_t *name);
  // Deletes the backup of that name.
  void (*deleteBackup)(const wchar_t *name);
  // A new list of the backup names without their ".zip" extension, or null on short memory.
  TZQObj *(*listBackups)();
  // Restores the backup and asks for the calculator's unwinding soft reboot, which takes place once
  // the evaluation has returned; false when the backup could not be restored.
  bool (*restore)(const wchar_t *name);
};

TZQObj *CallBackup(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallDelBackup(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallRestore(const TZQVarFuncDef *row, const TZQObj **args, long n);
