// What Home needs of the calculator above it, published here and filled by the calculator's
// wiring: remembering an entry among the last commands, keeping the command line's entry between
// Home windows, and showing a CAS value as a picture.
#pragma once

struct TZQObj;
struct TCasValue;

// The Home views whose entries are remembered apart: each repeats its own last command.
enum THomeEntryKind { HomeEntryAlgebraic, HomeEntryCas };

struct THomeHooks {
  // An entry of that kind evaluated: it becomes the newest last command and the last command of
  // its kind, and the command line empties. The one call an Enter makes to the calculator.
  void (*rememberEntry)(THomeEntryKind kind, const wchar_t *text);
  // The last command of that kind, repeated by Enter on an empty line; null when none.
  const wchar_t *(*lastCommand)(THomeEntryKind kind);
  // The command line's entry (serialised, malloc'ed) kept while no Home window is open: taken
  // back by the next Home window (the caller frees it; null when none), kept by the one closing.
  wchar_t *(*takeSavedCommandLine)();
  void (*keepCommandLine)(wchar_t *serialised);
  // The display name of the current app, the history's title; null when none.
  const wchar_t *(*appName)();
  // Show of a CAS item: the graphic viewer (ViewGraphicGen) shows the value as a picture and
  // answers true, or answers false for a value that is no picture. Null until the viewer is built:
  // every item then shows in the item viewer.
  bool (*viewGraphicGen)(const TCasValue *value);
};
extern THomeHooks HomeHooks;
