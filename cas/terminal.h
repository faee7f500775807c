// The calculator's terminal as the CAS bridge sees it: the terminal lies above the bridge, so the
// calculator publishes it through this record. CAS output (the engine's messages, its print
// command, the CAS program debugger) reaches the terminal line by line.
#pragma once

struct TCasTerminal {
  // Appends one line of calculator characters (UTF-16 units, zero-terminated) in the home
  // screen's font and the theme's foreground colour.
  void (*appendLine)(const wchar_t *line);
  // Removes every line.
  void (*clear)();
  // Shows the terminal and gives it the focus.
  void (*show)();
};
// Null until the calculator installs it; CAS output is then dropped.
extern const TCasTerminal *CasTerminal;
