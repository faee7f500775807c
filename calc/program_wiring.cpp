#include "calc/program_wiring.h"

#include "apps/framework/app_core.h"
#include "home/help/help_viewer.h"
#include "home/programs/program_catalog.h"
#include "home/programs/program_editor.h"

void InstallProgramViewsRecords() {
  AppCore.programGone = programs::ProgramGone;
  _help::CreateAndEditExampleProgram = programs::CreateAndEditExampleProgram;
}

void ClearProgramViewsRecords() {
  AppCore.programGone = nullptr;
  _help::CreateAndEditExampleProgram = nullptr;
}
