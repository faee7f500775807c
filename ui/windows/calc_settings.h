// The settings of the calculator that the window system reads but does not own.
//
// The calculator keeps each setting once; it installs these getters when it is built and clears
// them when it goes. Until then every getter is null and the accessors below answer as a
// calculator that is not there: textbook entry, no RPN, no user keys, no exam, no app view.
#pragma once

// Bits of the calculator's settings word.
inline constexpr unsigned long kSettingsTextbookResults = 0x4;
inline constexpr unsigned long kSettingsClock = 0x10;
// The no-delay state: warnings and timed waits are skipped while a peer drives the calculator by
// remote commands (cleared at start and at power-off).
inline constexpr unsigned long kSettingsNoDelay = 0x20;
// A still screen: the title bar shows neither the clock nor the battery, and Home Settings the
// fixed moment 2015-01-01 01:01:01, for pictures that do not change with the time. Bits of their
// own: the no-delay state of remote control sets neither.
inline constexpr unsigned long kSettingsStillTitle = 0x10000;
inline constexpr unsigned long kSettingsFixedClock = 0x20000;
// Tables show no bottom line (and take no two-finger stretch of their step); clear on a fresh
// calculator.
inline constexpr unsigned long kSettingsNoTableBottomLine = 0x4000;
// The entry modes.
inline constexpr long kEntryTextbook = 0;
inline constexpr long kEntryAlgebraic = 1;
inline constexpr long kEntryRPN = 2;

// Bits of the calculator's time settings byte: the 24-hour clock, the date order in bits 1 and 2
// (0 year/month/day, 1 day/month/year, 2 and 3 month/day/year) and the first day of the week in
// bits 3 to 5 (0 Sunday to 6 Saturday).
inline constexpr unsigned char kTime24Hour = 0x1;
inline constexpr unsigned char kTimeDateOrderMask = 0x6;
inline constexpr unsigned char kTimeFirstDayMask = 0x38;
inline constexpr int kTimeFirstDayShift = 3;

// Bits of the calculator's battery flags.
inline constexpr unsigned char kBatteryLow = 0x1;
inline constexpr unsigned char kBatteryCritical = 0x2;
inline constexpr unsigned char kBatteryCharging = 0x8;
inline constexpr unsigned char kBatteryPercentOff = 0x10;

// The views of an app that the Esc default knows: the three main views and their setup pages.
enum TAppViewType : long {
  kViewSymb = 0,
  kViewPlot = 1,
  kViewNum = 2,
  kViewSymbSetup = 3,
  kViewPlotSetup = 4,
  kViewNumSetup = 5,
};

// The current app view: the app index (-1 when no app view is open) and the view type.
struct TAppView {
  long appIndex;
  TAppViewType type;
};

struct TCalcSettings {
  // The settings word (kSettings* bits).
  unsigned long (*word)();
  // The time settings byte (kTime* bits).
  unsigned char (*timeSettings)();
  // The user-key state: 0 off, 1 the next key only, other values locked.
  unsigned char (*userKeys)();
  bool (*examActive)();
  // The battery flags (kBattery* bits).
  unsigned char (*battery)();
  // The Home entry mode (kEntry*), and whether RPN entry applies to the current view.
  long (*entryMode)();
  bool (*isRPN)();
  TAppView (*appView)();
  // Whether Home opens on its CAS view: the Home view's own CAS flag, kept while other views are
  // open over it.
  bool (*homeOnCas)();
};

// What the settings' getters answer: each falls back on a neutral value while the calculator
// has not filled its getter.
unsigned long CalcSettingsWord();
inline bool CalcTableBottomLine() { return (CalcSettingsWord() & kSettingsNoTableBottomLine) == 0; }
unsigned char CalcTimeSettings();
unsigned char CalcUserKeys();
bool CalcExamActive();
unsigned char CalcBattery();
long CalcEntryMode();
bool CalcIsRPN();
bool CalcHomeOnCas();
TAppView CalcAppView();
