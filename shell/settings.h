// The user settings of the emulator window, read once at start and written when it ends.
#pragma once

#include <QPoint>
#include <QString>

struct TShellSettings {
  QString skin = QStringLiteral("3_Kelda_small.keldaskin");
  QString workFolder;
  QPoint position{-1, -1};  // the window's last place; (-1, -1) lets the window system choose
  bool hideTitlebar = false;  // whether the window's title bar is hidden
  int copyMode = 3;           // the text form Copy asks of the calculator
};

// Reads the settings from the program's settings store; absent values keep their defaults.
TShellSettings ShellLoadSettings();
void ShellSaveSettings(const TShellSettings& settings);
