/*
 * Points AppCore.programGone at the editor's handler, and sets it to null again.
 */
#include "calc/program_wiring.h"

#include "kit/core/app_core.h"
#include "calc/views/programs/program_editor.h"

void InstallProgramViewsRecords() { AppCore.programGone = programs::ProgramGone; }

void ClearProgramViewsRecords() { AppCore.programGone = nullptr; }
