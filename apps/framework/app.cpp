/*
 * Matches names to an app or to the index of one of its variables by exact, case-sensitive
 * comparison; only the app match accepts null and a leading ampersand.
 */
#include "apps/framework/app.h"

#include <cwchar>

bool CApp::IsBaseApp() const {
  return type != nullptr && type->displayName != nullptr && wcscmp(name, type->displayName) == 0;
}

bool CApp::IsNameFor(const wchar_t *text) const {
  if (text == nullptr) return false;
  if (*text == L'&') ++text;
  if (wcscmp(name, text) == 0) return true;
  return IsBaseApp() && wcscmp(type->displayName, text) == 0;
}

long CApp::GetVar(const wchar_t *text) const {
  for (long i = 0; i < varCount; ++i)
    if (wcscmp(varNames[i], text) == 0) return i;
  return -1;
}
