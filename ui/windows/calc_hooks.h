// What the window system calls of the calculator object above it (WindowHooks.calc,
// ui/windows/window_hooks.h).
//
// The calculator object lives above the window system. It fills these hooks when it is built and
// clears them before it goes; until then every hook is null: the refusals and help requests that
// would reach the calculator are dropped and no user keys apply. The settings the window system
// reads come through calc_settings.h, the words it writes itself are in calc_state_words.h.
#pragma once

#include <atomic>

#include "runtime/resfile_types.h"
#include "ui/windows/calc_settings.h"

struct TClipboard;

struct TMessage;

struct TCalcHooks {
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

  // The help id of the command name around position in text (0 or the no-help id when none),
  // with its start and length.
  THelpID (*findHelpAt)(const wchar_t* text, long position, long* start, long* length);
  // Replaces the calculator clipboard with a plain-text record of text (empty or null clears it);
  // with take set the callee frees the text; quiet shows no feedback.
  void (*copyToClipboard)(const wchar_t* text, bool take, bool quiet);
  // Replaces the calculator clipboard with a prepared record (malloc'ed; with take set the callee
  // keeps or frees it); quiet shows no feedback.
  void (*copyRecordToClipboard)(TClipboard* record, bool take, bool quiet);
  // Sets the angle mode: 0 radians, 1 degrees, 2 gradians.
  void (*setAngleMode)(long mode);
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
  // Runs the calculator's main loop nested until *stop is set (the modal table editor).
  void (*nestedRun)(std::atomic<bool>* stop);
  // The Menu key's context menu of the key target, and the number of entries every context menu
  // starts with.
  void (*contextMenuKey)();
  long (*contextMenuFixedSize)();
};
