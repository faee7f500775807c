#include "calc/programs/program_wiring.h"

#include "apps/framework/app_core.h"
#include "calc/help_viewer.h"
#include "calc/programs/program_catalog.h"
#include "calc/programs/program_editor.h"

void InstallProgramViewsRecords() {
  AppCore.programGone = programs::ProgramGone;
  _help::CreateAndEditExampleProgram = programs::CreateAndEditExampleProgram;
}

void ClearProgramViewsRecords() {
  AppCore.programGone = nullptr;
  _help::CreateAndEditExampleProgram = nullptr;
}
