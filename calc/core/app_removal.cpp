// Removal of apps: a plain delete, and the removal of an app of an obsolete type at start-up that
// keeps the user's work under a free name first.
#include <string>

#include "kit/core/app.h"
#include "calc/core/calc.h"

namespace {

bool NameTaken(const CCalc &calc, const std::wstring &name) {
  for (long i = calc.services.appCount - 1; i >= 0; --i)
    if (calc.services.apps[i]->IsNameFor(name.c_str())) return true;
  return false;
}

// The built-in app of the same type as app, else the Function app; null when neither is listed.
CApp *BuiltInParent(const CCalc &calc, const CApp *app) {
  const TCalcServices &s = calc.services;
  CApp *function = nullptr;
  for (long i = 0; i < s.appCount; ++i) {
    CApp *a = s.apps[i];
    if (a == app || a == nullptr || !a->IsBaseApp()) continue;
    if (a->record.base == app->record.base) return a;
    if (function == nullptr && AppNamesMatch(a->name, L"&Function")) function = a;
  }
  return function;
}

// Takes app out of the list (searched from the last entry); false when it is not there. When it was
// the current app, its built-in parent (or the Function app) becomes current, so that the view keys
// keep working.
bool Unlist(CCalc &calc, CApp *app) {
  TCalcServices &s = calc.services;
  for (long i = s.appCount - 1; i >= 0; --i) {
    if (s.apps[i] != app) continue;
    CApp *parent = s.currentApp == app ? BuiltInParent(calc, app) : nullptr;
    for (long j = i; j + 1 < s.appCount; ++j) s.apps[j] = s.apps[j + 1];
    --s.appCount;
    if (s.currentApp == app) {
      s.currentApp = nullptr;
      calc.StartApp(parent, false, false, false);
    }
    return true;
  }
  return false;
}

}  // namespace

void CCalc::DeleteApp(CApp *app) {
  if (app == nullptr) return;
  if (app->IsBaseApp()) {
    app->CopyFromROM(app->record.type);
    return;
  }
  const std::wstring name = app->name;
  if (!Unlist(*this, app)) return;
  delete app;
  CApp::EraseAppFiles(name.c_str());
  AppListChanged();
}

bool CCalc::UpgradeDeleteApp(CApp *app) {
  if (app == nullptr) return false;
  const std::wstring name = app->name;
  if (app->HasUserCutomizations()) {
    const wchar_t *shown = app->GetDisplayName(0);
    const std::wstring base = shown != nullptr ? shown : name;
    std::wstring copy = base;
    for (long n = 2; NameTaken(*this, copy); ++n) copy = base + L" " + std::to_wstring(n);
    // Without the copy the old folder holds the user's only work: it stays, and so does the app.
    if (app->CopyAs(copy.c_str(), 0) != 0) return false;
  }
  if (!Unlist(*this, app)) return false;
  delete app;
  CApp::EraseAppFiles(name.c_str());
  AppListChanged();
  return true;
}
