// The window system's one record of what the calculator and the apps above it supply: the
// settings it reads, the clipboard's readers of spreadsheet blocks and the soft keys' theme
// pictures, which the calculator's wiring installs and withdraws.
#pragma once

#include "ui/windows/calc_settings.h"
#include "ui/windows/clipboard.h"
#include "ui/windows/menu.h"

struct TWindowHooks {
  TCalcSettings settings;
  TClipboardHooks clipboard;
  TMenuTheme menuTheme;
};
extern TWindowHooks WindowHooks;
