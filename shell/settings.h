// The user settings of the emulator window, read once at start and written when it ends and
// whenever a command changes one that must last (language, preferences).
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

struct TShellSettings {
  long language = 1;         // the interface language id (the system locale's when not stored)
  long folderLanguage = -1;  // the language the work folder's subfolders are named in
  QString skin = QStringLiteral("3_Kelda_small.keldaskin");
  QString workFolder;
  bool hideTitlebar = false;       // whether the window's title bar is hidden
  int copyMode = 3;                // the text form Copy asks of the calculator
  int screenshotBorder = 0;        // the capture's black band in pixels; 0 or less: no border
  int screenshotScale = 0;         // the copied and saved capture's scale; below 2: none
  bool ipNetworkOn = false;        // whether the network link to other calculators is on
  int oldImport = 0;               // kept as stored
  QByteArray windowGeometry;       // the window's place and size; empty: as built
  QByteArray windowState;          // the main window's own state; empty: as built
  bool updateCheckEnabled = true;  // whether a due update check runs at start-up
  int updateIntervalDays = 7;      // from one update check to the next due one
  QDate nextUpdateCheck;           // when the next update check is due; null: at once
};

// Reads the settings from the program's settings store; absent values keep their defaults. A
// store without FolderLanguage gets the language read at once (the folders were made in it).
TShellSettings ShellLoadSettings();
// Writes them; the window's geometry and state only when windowState is true (a full-screen
// window would store the full-screen place).
void ShellSaveSettings(const TShellSettings& settings, bool windowState = true);

// Whether an update check is due at start-up today: checks are on and the next date is today or
// past (a null date counts as past).
bool UpdateCheckDue(const TShellSettings& settings, const QDate& today);
// An update check made today: the next one falls due the interval later.
void UpdateCheckMade(TShellSettings& settings, const QDate& today);
