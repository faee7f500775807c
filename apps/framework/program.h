// Programs, as far as name resolution and program files need them.
#pragma once

#include "objects/eval/names_host.h"

class CApp;

class CProgram {
 public:
  wchar_t name[32];
  CApp *app;          // the app that owns this program, or null for a user program
  TProgramCode code;  // the compiled form with its variable and function records

  // Whether the name designates this program: a leading "&" is ignored.
  bool IsNameFor(const wchar_t *text) const;
  // The program's name, or its app's name for an app's program.
  const wchar_t *GetDisplayName() const;
  // Gathers the function records from the user functions of the compiled block and marks the
  // program loaded. False when there is no compiled block or no memory for the records.
  bool load();
  // Frees the function records (the compiled block is the caller's).
  void unload();
};
