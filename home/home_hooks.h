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
  // Where the command line's entry is kept (serialised, malloc'ed) while no Home window is open.
  wchar_t **(*savedCommandLine)();
  // The display name of the current app, the history's title; null when none.
  const wchar_t *(*appName)();
};
extern THomeHooks HomeHooks;
