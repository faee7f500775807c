#include "calc/program_wiring.h"

#include "apps/framework/app_core.h"
#include "calc/views/help/help_viewer.h"
#include "calc/views/programs/program_catalog.h"
#include "calc/views/programs/program_editor.h"

void InstallProgramViewsRecords() {
  AppCore.programGone = programs::ProgramGone;
  _help::CreateAndEditExampleProgram = programs::CreateAndEditExampleProgram;
}

void ClearProgramViewsRecords() {
  AppCore.programGone = nullptr;
  _help::CreateAndEditExampleProgram = nullptr;
}
