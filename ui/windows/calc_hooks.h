// What the window system reads and calls of the calculator object.
//
// The calculator object lives above the window system. It fills these fields and hooks when it is
// built and clears them before it goes; until then every hook is null and every field holds the
// value of a calculator that is not there: nothing is blocked, no user keys apply, no app view is
// open, and the refusals and help requests that would reach the calculator are dropped.
#pragma once

#include <atomic>
#include <cstdint>

#include "runtime/resfile_types.h"

class Cwindow;
class CCommandLine;
class CTerminal;
struct TMessage;
struct TBitmap;

// Bits of the calculator's state word.
inline constexpr unsigned long kCalcSoftKeysBlocked = 0x2;
inline constexpr unsigned long kCalcShift = 0x4;
inline constexpr unsigned long kCalcAlpha = 0x8;
inline constexpr unsigned long kCalcAlphaLock = 0x10;
inline constexpr unsigned long kCalcLowerAlpha = 0x20;
inline constexpr unsigned long kCalcDebugDisplay = 0x40;
inline constexpr unsigned long kCalcCasMode = 0x400;

// Bits of the calculator's settings word.
inline constexpr unsigned long kSettingsTextbookResults = 0x4;
inline constexpr unsigned long kSettingsClock = 0x10;
inline constexpr unsigned long kSettingsLinkSet = 0x20;
// The entry modes.
inline constexpr long kEntryTextbook = 0;
inline constexpr long kEntryAlgebraic = 1;
inline constexpr long kEntryRPN = 2;

// Bits of the calculator's time settings byte: the 24-hour clock, and the date order in bits 1
// and 2 (0 year/month/day, 1 day/month/year, 2 and 3 month/day/year).
inline constexpr unsigned char kTime24Hour = 0x1;
inline constexpr unsigned char kTimeDateOrderMask = 0x6;

// Bits of the calculator's battery flags.
inline constexpr unsigned char kBatteryLow = 0x1;
inline constexpr unsigned char kBatteryCritical = 0x2;
inline constexpr unsigned char kBatteryCriticalShown = 0x4;
inline constexpr unsigned char kBatteryCharging = 0x8;
inline constexpr unsigned char kBatteryPercentOff = 0x10;

// Size of the calculator's key-text buffer, terminator included.
inline constexpr long kKeyTextBufferSize = 32;

// The views of an app that the Esc default knows: the three main views and their setup pages.
enum TAppViewType : long {
  kViewSymb = 0,
  kViewPlot = 1,
  kViewNum = 2,
  kViewSymbSetup = 3,
  kViewPlotSetup = 4,
  kViewNumSetup = 5,
};

struct TCalcHooks {
  // The state word (kCalc* bits); written and read on the firmware thread.
  unsigned long state;
  // The idle byte (kIdleWaiting, kIdleScreenStale): set by the message queue, cleared by the host.
  std::atomic<unsigned char> idleByte;
  // The current app view: the app index (-1 when no app view is open) and the view type.
  long appIndex;
  TAppViewType viewType;
  // Windows the calculator remembers; a dying window clears the ones that name it.
  Cwindow* rememberedWindows[3];

  // Applies the user key assignments; may rewrite the key of the message. False when the key was
  // consumed or swallowed, true to go on with normal key handling.
  bool (*doUserKeys)(TMessage* message, bool& flag);
  // Signals a refused action.
  void (*warning)();
  // Whether the current app has the view of this type (Symb, Plot or Num).
  bool (*appHasView)(TAppViewType type);
  // View changes: to Home, to the CAS view, and to a view of the current app.
  void (*setHome)();
  void (*setCas)();
  void (*setAppView)(TAppViewType type, const wchar_t* name, bool keep);
  // Help: whether an id may be shown in this build, and the viewer opened on an item.
  bool (*validHelpId)(THelpID id);
  void (*help)(THelpID id, long start, long length);
  // The soft-key menu bar: a press of a soft key (false when refused); whether it shows a
  // selection menu now; and ending that selection menu (the command line's selection is
  // cancelled and the menu saved before it restored).
  bool (*menuPressed)(long code);
  bool (*selectionMenuShown)();
  void (*endSelectionMenu)();
  // The text a key types in the current shift state, or null.
  const wchar_t* (*keyText)(long code);

  // The settings word (kSettings* bits), the time settings byte (kTime* bits), the number-separator
  // setting (0 to 10), the user-key state (0 off, 1 the next key, other values locked), the
  // exam-mode flag, the battery flags (kBattery* bits) and the calculator's name.
  unsigned long settings;
  unsigned char timeSettings;
  long separator;
  unsigned char userKeys;
  bool examActive;
  unsigned char battery;
  const wchar_t* name;
  // Where key texts are built; the title clock writes its text here too.
  wchar_t keyTextBuffer[kKeyTextBufferSize];
  // The calculator's command line and terminal, which it owns; null until it builds them.
  CCommandLine* commandLine;
  CTerminal* terminal;

  // The help id of the command name around position in text (0 or the no-help id when none),
  // with its start and length.
  THelpID (*findHelpAt)(const wchar_t* text, long position, long* start, long* length);
  // Replaces the calculator clipboard with a plain-text record of text (empty or null clears it);
  // with take set the callee frees the text; quiet shows no feedback.
  void (*copyToClipboard)(const wchar_t* text, bool take, bool quiet);
  // Angle mode: 0 radians, 1 degrees, 2 gradians.
  long (*angleMode)();
  void (*setAngleMode)(long mode);
  // The Home entry mode (kEntry*), which the calculator's state holds.
  long (*entryMode)();
  // Whether RPN entry applies to the current view.
  bool (*isRPN)();
  // The cursor context of the command line's entry tree; -1 without one.
  long (*entryCursorContext)();
  // Closes the windows above Home and returns there; false when refused.
  bool (*exitToHome)(bool);
  // Posts a key to the focused window and processes it at once.
  void (*keyPressed)(long key);
  // The wireless link's state (1, 2 or another value).
  long (*wirelessStatus)();
  // Opens the date picker with its right edge at x, its top at y.
  void (*datePicker)(long x, long y);
  // A message box on the desktop with this text: the warning icon or the information icon.
  void (*messageBox)(const wchar_t* text, bool warning);
};

extern TCalcHooks CalcHooks;

// Signals a refused action when the calculator is there.
inline void CalcWarning() {
  if (CalcHooks.warning) CalcHooks.warning();
}

// The entry mode (kEntry*); textbook without a calculator.
inline long CalcEntryMode() { return CalcHooks.entryMode ? CalcHooks.entryMode() : kEntryTextbook; }

// The argument and decimal separators of a number-separator setting; settings outside 0 to 10
// read as 0.
const wchar_t* ArgSeparator(long setting);
// The argument separator in force: a comma in CAS mode, else the setting's.
const wchar_t* CurrentArgSeparator();
const wchar_t* DecSeparator(long setting);
