// The fingers, apps, views and menu keys behind MOUSE, STARTAPP, STARTVIEW, DRAWMENU and FREEZE.
#pragma once

void InstallProgramScreenRecords();
