// The user settings of the emulator window, read once at start and written when it ends and
// whenever a command changes one that must last (language, preferences).
#pragma once

#include <QByteArray>
#include <QString>

struct TShellSettings {
  long language = 1;         // the interface language id (the system locale's when not stored)
  long folderLanguage = -1;  // the language the work folder's subfolders are named in
  QString skin = QStringLiteral("3_Kelda_small.keldaskin");
  QString workFolder;
  bool hideTitlebar = false;  // whether the window's title bar is hidden
  int copyMode = 3;           // the text form Copy asks of the calculator
  int screenshotBorder = 0;   // the capture's black band in pixels; 0 or less: no border
  int screenshotScale = 0;    // the copied and saved capture's scale; below 2: none
  bool ipNetworkOn = false;   // whether the network link to other calculators is on
  int oldImport = 0;          // kept as stored
  QByteArray windowGeometry;  // the window's place and size; empty: as built
  QByteArray windowState;     // the main window's own state; empty: as built
};

// Reads the settings from the program's settings store; absent values keep their defaults. A
// store without FolderLanguage gets the language read at once (the folders were made in it).
TShellSettings ShellLoadSettings();
// Writes them; the window's geometry and state only when windowState is true (a full-screen
// window would store the full-screen place).
void ShellSaveSettings(const TShellSettings& settings, bool windowState = true);
