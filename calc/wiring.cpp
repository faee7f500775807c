// Start-up wiring of the published hook records.
#include "calc/wiring.h"

#include "apps/framework/name_hooks.h"
#include "calc/cas_wiring.h"
#include "decimal/realprinter.h"
#include "eqw/hooks.h"
#include "objects/eval/calc_state.h"
#include "ui/cmdline/command_line.h"
#include "ui/windows/calc_hooks.h"

namespace {

long EntryMode() { return CalcState != nullptr ? long(CalcState->GetEntryMode()) : 0L; }

}  // namespace

void InstallPublishedHooks() {
  InstallRealPrinter();
  AppFrameworkInstallNameHost();
  EqwCalcHooks.entryMode = EntryMode;
  CalcHooks.entryMode = EntryMode;
  CalcHooks.isRPN = [] { return CalcState != nullptr && CalcState->IsRPN(); };
  CalcHooks.angleMode = [] { return long(CalcAngleMode()); };
  CalcHooks.entryCursorContext = CommandLineCursorContext;
  CalcHooks.selectionMenuShown = CmdLineSelectionMenuShown;
  CalcHooks.endSelectionMenu = CmdLineEndSelectionMenu;
  InstallCasHooks();
}
