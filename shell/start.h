// Start-up and shutdown of the emulator program: the settings, the instance lock, the work folder
// and the resource folders, the main window, the event loop, and the one shutdown.
#pragma once

#include <QString>

struct TShellSettings;

// The folder of the program's resources: $ZQ_KELDA_RESOURCES when set, else the build tree's
// when the program runs from it, else <prefix>/share/zq-kelda beside the program's folder.
QString ShellResourceRoot(const QString& applicationDir);

// The shell's text of a string id for the work folder's names (its TShellText).
QString ShellFolderText(const char* english, int id, int language);

// Prepares workFolder (the settings' folder, or the default one when that cannot be used) for the
// settings' language: its subfolders named in that language, and the entries of subfolders named
// in another language moved into them in the background (the language migration; the emptied
// folders go at the next start). The resource folders are searched for the language files
// meanwhile.
void initWorkingFolder(const TShellSettings& settings, const QString& workFolder, const QString& resourceRoot);

// The whole program; returns its exit status.
int ShellMain(int argc, char** argv);
