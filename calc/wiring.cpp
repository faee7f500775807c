// Start-up wiring of the published hook records.
#include "calc/wiring.h"

#include <cstdlib>

#include "apps/framework/app.h"
#include "apps/framework/app_core.h"
#include "apps/framework/name_hooks.h"
#include "calc/calc.h"
#include "calc/message_box.h"
#include "calc/screen_utils.h"
#include "decimal/realprinter.h"
#include "eqw/hooks.h"
#include "objects/eval/calc_state.h"
#include "objects/eval/eval.h"
#include "objects/eval/names_host.h"
#include "ui/windows/calc_hooks.h"
#include "ui/windows/desktop.h"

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

void ErrorBox(const wchar_t *text, const wchar_t *second) {
  if (Desktop != nullptr) new CMessageBox(Desktop, text, second, &ErrorBitmap, nullptr, false, true, 0, 0, nullptr);
}

void FreePicture(Cbitmap *bitmap) { delete bitmap; }

void Warning() { DisplayGraphicDelay(&WarningBitmap); }

}  // namespace

void InstallPublishedHooks() {
  InstallRealPrinter();
  AppFrameworkInstallNameHost();
  EqwCalcHooks.entryMode = [] { return CalcState != nullptr ? long(CalcState->GetEntryMode()) : 0L; };
}

void WithdrawPublishedHooks() {
  NameHost = nullptr;
  NameRowHandlers.appVarGet = nullptr;
  NameRowHandlers.appVarSet = nullptr;
  EvalProgramName = nullptr;
  EqwCalcHooks.entryMode = nullptr;
}

void InstallCalcHooks(CCalc *) {
  AppCore.appendApp = AppendApp;
  AppCore.updateModes = UpdateCalcModes;
  AppCore.errorBox = ErrorBox;
  AppCore.decodePicture = PngJpgInRamToCbitmap;
  AppCore.freePicture = FreePicture;
  CalcHooks.warning = Warning;
}

void WithdrawCalcHooks(CCalc *calc) {
  if (Calc != calc) return;
  AppCore.appendApp = nullptr;
  AppCore.updateModes = nullptr;
  AppCore.errorBox = nullptr;
  AppCore.decodePicture = nullptr;
  AppCore.freePicture = nullptr;
  CalcHooks.warning = nullptr;
}
