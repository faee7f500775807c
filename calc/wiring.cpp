// Start-up wiring of the published hook records.
#include "calc/wiring.h"

#include <cstdlib>

#include "apps/framework/app.h"
#include "apps/framework/app_core.h"
#include "apps/framework/name_hooks.h"
#include "calc/calc.h"
#include "decimal/realprinter.h"
#include "eqw/hooks.h"
#include "objects/eval/calc_state.h"

namespace {

bool AppendApp(CApp *app) {
  if (Calc == nullptr || app == nullptr) return false;
  TCalcServices &s = Calc->services;
  CApp **grown = static_cast<CApp **>(realloc(s.apps, sizeof(CApp *) * size_t(s.appCount + 1)));
  if (grown == nullptr) return false;
  s.apps = grown;
  s.apps[s.appCount++] = app;
  return true;
}

void UpdateCalcModes() {
  if (Calc != nullptr) Calc->UpdateModes();
}

}  // namespace

void InstallPublishedHooks() {
  InstallRealPrinter();
  AppFrameworkInstallNameHost();
  EqwCalcHooks.entryMode = [] { return CalcState != nullptr ? long(CalcState->GetEntryMode()) : 0L; };
}

void InstallCalcHooks(CCalc *) {
  AppCore.appendApp = AppendApp;
  AppCore.updateModes = UpdateCalcModes;
}

void WithdrawCalcHooks(CCalc *calc) {
  if (Calc != calc) return;
  AppCore.appendApp = nullptr;
  AppCore.updateModes = nullptr;
}
