// The fingers, apps, views and menu keys behind MOUSE, STARTAPP, STARTVIEW, DRAWMENU and FREEZE.
#pragma once

void InstallProgramScreenRecords();
// After a program's form, chooser or message box has gone: the windows it covered draw again at
// once, since the program runs on without a draw pass.
void RedrawUnderClosedWindow();
