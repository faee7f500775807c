// App types and app instances, as far as name resolution needs them.
#pragma once

#include "objects/eval/names_host.h"

class CProgram;

// An app type: its id, its rows of variables and functions, its name hook, its display name.
struct TBaseApp : TAppTypeInfo {
  const wchar_t *displayName;
};

// One app instance: a base app, or a user's renamed copy of one.
class CApp {
 public:
  const TBaseApp *type;
  wchar_t name[32];
  CProgram *program;  // the app's own program, or null
  // The app's own variables, by name.
  const wchar_t *const *varNames;
  long varCount;

  // Whether the name designates this app: a leading "&" is ignored; base apps also answer to the
  // display name of their type.
  bool IsNameFor(const wchar_t *text) const;
  // True for a base app (its name is its type's display name).
  bool IsBaseApp() const;
  // The index of an app variable, or -1.
  long GetVar(const wchar_t *text) const;
};
