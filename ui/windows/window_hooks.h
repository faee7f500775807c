// The window system's one record of what the calculator and the apps above it supply: the calls it
// makes on the calculator, the settings it reads, the clipboard's readers of spreadsheet blocks,
// the soft keys' theme pictures and the soft-key bar itself, which the calculator's wiring
// installs and withdraws.
#pragma once

#include "ui/windows/calc_hooks.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/clipboard.h"
#include "ui/windows/menu.h"

struct TWindowHooks {
  TCalcHooks calc;
  TCalcSettings settings;
  TClipboardHooks clipboard;
  TMenuTheme menuTheme;
  // The calculator's soft-key bar, null until the calculator builds one on its desktop; a dying bar
  // withdraws itself.
  Cmenu* menuBar;
};
extern TWindowHooks WindowHooks;

// Signals a refused action when the calculator is there.
inline void CalcWarning() {
  if (WindowHooks.calc.warning) WindowHooks.calc.warning();
}
