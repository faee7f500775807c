// What Home needs of the calculator above it, published here and filled by the calculator's
// wiring: remembering an entry among the last commands, and keeping the command line's entry
// between Home windows.
#pragma once

struct TZQObj;

struct THomeHooks {
  // An entry evaluated: it becomes the newest last command and the algebraic copy, and the
  // command line empties.
  void (*rememberEntry)(const wchar_t *text);
  // The last algebraic command, repeated by Enter on an empty line; null when none.
  const wchar_t *(*lastCommand)();
  // The command line's entry (serialised, malloc'ed) kept while no Home window is open: taken
  // back by the next Home window (the caller frees it; null when none), kept by the one closing.
  wchar_t *(*takeSavedCommandLine)();
  void (*keepCommandLine)(wchar_t *serialised);
  // The display name of the current app, the history's title; null when none.
  const wchar_t *(*appName)();
};
extern THomeHooks HomeHooks;
