// The records the program catalog and editor publish: the editor's notice of a program going
// away, and the help viewer's way to open an example program.
#pragma once

void InstallProgramViewsRecords();
void ClearProgramViewsRecords();
