// The CAS program debugger: the engine calls it before each instruction of a program run under
// its debugger; it shows where the program stands in the terminal and waits for a key. What it
// needs of the calculator above it comes through this record.
#pragma once

struct TCasDebugHost {
  // Whether the calculator is stopping (its outermost stop flag): the debugger then ends the
  // program instead of waiting for a key.
  bool (*stopRequested)();
  // Removes the queued messages of a key (0-50), so that the key that drove the debugger reaches
  // no window afterwards.
  void (*eraseKeyMessages)(long code);
};
// Null until the calculator installs it; each null field is a missing part (no stop, nothing
// erased).
extern const TCasDebugHost *CasDebugHost;
