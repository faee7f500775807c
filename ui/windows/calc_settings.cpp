#include "ui/windows/calc_settings.h"

#include "ui/windows/window_hooks.h"

unsigned long CalcSettingsWord() { return WindowHooks.settings.word ? WindowHooks.settings.word() : 0; }
unsigned char CalcTimeSettings() { return WindowHooks.settings.timeSettings ? WindowHooks.settings.timeSettings() : 0; }
unsigned char CalcUserKeys() { return WindowHooks.settings.userKeys ? WindowHooks.settings.userKeys() : 0; }
bool CalcExamActive() { return WindowHooks.settings.examActive && WindowHooks.settings.examActive(); }
unsigned char CalcBattery() { return WindowHooks.settings.battery ? WindowHooks.settings.battery() : 0; }
long CalcEntryMode() { return WindowHooks.settings.entryMode ? WindowHooks.settings.entryMode() : kEntryTextbook; }
bool CalcIsRPN() { return WindowHooks.settings.isRPN && WindowHooks.settings.isRPN(); }
bool CalcHomeOnCas() { return WindowHooks.settings.homeOnCas && WindowHooks.settings.homeOnCas(); }
TAppView CalcAppView() {
  return WindowHooks.settings.appView ? WindowHooks.settings.appView() : TAppView{-1, kViewSymb};
}
