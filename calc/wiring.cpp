// Start-up wiring of the published hook records.
#include "calc/wiring.h"

#include "apps/framework/name_hooks.h"
#include "decimal/realprinter.h"
#include "eqw/hooks.h"
#include "objects/eval/calc_state.h"

void InstallPublishedHooks() {
  InstallRealPrinter();
  AppFrameworkInstallNameHost();
  EqwCalcHooks.entryMode = [] { return CalcState != nullptr ? long(CalcState->GetEntryMode()) : 0L; };
}
