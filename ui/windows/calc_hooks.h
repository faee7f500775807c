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
struct TMessage;

// Bits of the calculator's state word.
inline constexpr unsigned long kCalcSoftKeysBlocked = 0x2;
inline constexpr unsigned long kCalcShift = 0x4;
inline constexpr unsigned long kCalcAlpha = 0x8;
inline constexpr unsigned long kCalcAlphaLock = 0x10;
inline constexpr unsigned long kCalcLowerAlpha = 0x20;
inline constexpr unsigned long kCalcCasMode = 0x400;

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
  // One bit per physical key held down, written by the host thread.
  std::atomic<unsigned long long> keyDownMask;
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
};

extern TCalcHooks CalcHooks;

// Signals a refused action when the calculator is there.
inline void CalcWarning() {
  if (CalcHooks.warning) CalcHooks.warning();
}
