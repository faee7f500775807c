// Start-up wiring of the published hook records.
#include "calc/wiring.h"

#include "apps/framework/name_hooks.h"
#include "decimal/realprinter.h"

void InstallPublishedHooks() {
  InstallRealPrinter();
  AppFrameworkInstallNameHost();
}
