// The built-in commands' one record of hooks: what the backups, the graphics commands, the
// input and output of programs and the stored objects ask of the calculator above them, which its
// wiring installs and withdraws. A null field means that part is not there.
#pragma once

#include "builtins/backups.h"
#include "builtins/graphics.h"
#include "builtins/program_io.h"
#include "builtins/stored_objects.h"

struct TBuiltinsHooks {
  TBackupHost backup;
  // The rule for the names of stored objects (backups, notes, programs): true for a name that
  // cannot be a file name. Filled by the calculator with the app framework's rule; while null
  // every name is refused.
  bool (*storedNameInvalid)(const wchar_t *name);
  TGraphicsHost graphics;
  TProgramIOHost programIO;
  TStoredObjectsHost storedObjects;
};
extern TBuiltinsHooks BuiltinsHooks;
