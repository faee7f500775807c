// The commands through which a running program talks to the user: waiting for keys and touches,
// printing, message boxes and the debugger; and the record through which they reach the message
// queue, the terminal and the windows above them.
#pragma once

#include "objects/core/vardef.h"

// One key or touch taken out of the message queue: kind 1 a key (key the code), 2-9 a touch type
// with x and y in screen coordinates (for a tap the point where it began) and a and b the
// message's further values.
struct TProgramInput {
  int kind;
  long key;
  long x, y, a, b;
};

// What the input and output commands need of the layers above. Each null field is a missing part:
// no key ever arrives, nothing is printed, a message box answers Cancel.
struct TProgramIOHost {
  // Takes the oldest key message (with touchToo, key or touch message) and everything queued
  // before it, waiting up to ms; without one, dropOthers first drops every pending message. False
  // when none came.
  bool (*nextInput)(unsigned ms, bool touchToo, bool dropOthers, TProgramInput *out);
  void (*clearQueue)();
  // Sleeps the firmware thread; then whether the calculator was asked to stop.
  void (*sleep)(unsigned ms);
  bool (*stopRequested)();
  // The automatic power-off delay in ms.
  long (*powerOffDelay)();
  // Appends a line to the terminal in the current font and text colour; null clears it.
  void (*print)(const wchar_t *text);
  // Shows a message box (OK, or OK and Cancel) and runs the main loop until it closes: true for OK.
  bool (*messageBox)(const wchar_t *text, bool okCancel);
};
extern TProgramIOHost ProgramIOHost;

// The longest single sleep of WAIT, so that the break key and the stop flag end a long wait soon.
inline constexpr unsigned kWaitStepMs = 200;

TZQObj *CallWAIT(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallGETKEY(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallISKEYDOWN(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallPRINT(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallMSGBOX(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallDEBUG(const TZQVarFuncDef *row, const TZQObj **args, long n);
