// The commands through which a running program talks to the user: waiting for keys and touches,
// printing, message boxes and the debugger; and the record through which they reach the message
// queue, the terminal and the windows above them.
#pragma once

#include <cstdint>

#include "decimal/zqreal.h"
#include "objects/core/vardef.h"

// One key or touch taken out of the message queue: kind 1 a key (key the code), 2-9 a touch type
// with x and y in screen coordinates (for a tap the point where it began) and a and b the
// message's further values.
struct TProgramInput {
  int kind;
  long key;
  long x, y, a, b;
};

// One finger on the screen: current and starting point in screen coordinates, and its state.
struct TFingerInfo {
  long x, y, x0, y0;
  long state;
};

// One field of an INPUT form. The host shows the form and, on OK, puts each field's value in
// value: a new object nobody holds (count 0), which the caller takes over.
struct TInputField {
  int kind;        // 0 check box, 1 choose field, 2 edit field (the dialog's field kinds)
  uint64_t flags;  // edit fields: bit 0 evaluated, bit 1 parsed, 0x28, accepted kinds from bit 8
  long page;       // pages hold seven lines
  long y;          // pixels from the page's top
  long x, width;   // pixels; x < 0: placed after the label, which is shortened to fit
  const wchar_t *label, *help;
  const wchar_t *resetText;       // edit fields
  long resetSelection;            // choose fields (0-based)
  bool resetChecked;              // check boxes
  const wchar_t *const *options;  // choose fields
  long optionCount;
  long radioIndex, radioSize;  // check boxes of a radio group: place in it and its size (0: none)
  // What the field shows when the form opens: the value (edit fields that parse), its text.
  const TZQObj *initial;
  const wchar_t *text;
  long selection;
  bool checked;
  // On OK: the value.
  TZQObj *value;
};

struct TInputForm {
  TInputField *fields;
  long fieldCount;
  long pageCount;
  const wchar_t *const *titles;  // one per page, or null
};

// Edit field flags of INPUT, shared with the dialogs.
inline constexpr uint64_t kInputEvaluated = 0x1;
inline constexpr uint64_t kInputParsed = 0x2;
inline constexpr uint64_t kInputAlways = 0x28;
inline constexpr long kInputKindShift = 8;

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
  // Shows a centred chooser of the items under the title, item first highlighted, hides the
  // terminal and runs the main loop until it closes: the picked item's index, or -1 when cancelled.
  long (*choose)(const wchar_t *title, const wchar_t *const *items, long count, long first);
  // Whether a number is a date in the form users give (YYYY.MMDD) that the calendar accepts.
  bool (*validDate)(const zqreal &date);
  // Shows a centred calendar under the title (null: none) on the first date (not a valid date:
  // today), between the earliest and the latest (0: no bound), hides the terminal and runs the main
  // loop until it closes. Dates as users give them (YYYY.MMDD); true with the picked date, false
  // when cancelled.
  bool (*chooseDate)(const wchar_t *title, const zqreal &first, const zqreal &earliest, const zqreal &latest,
                     zqreal *picked);
  // Shows the form, hides the terminal and runs the main loop until it closes: true for OK, with
  // every field's value filled.
  bool (*inputForm)(TInputForm *form);
  // Finger n (0 or 1) in screen coordinates; false when it is not on the screen.
  bool (*finger)(int n, TFingerInfo *out);
  // Starts the newest app that answers to the name; false when none does.
  bool (*startApp)(const wchar_t *name);
  // Makes view n current (-8 to -1 the system views, 0 upward the current app's, 7 its Views
  // chooser); false when refused.
  bool (*startView)(long n);
  // Clears the deferred drawing and draws the desktop at once.
  void (*redrawNow)();
};

// The longest single sleep of WAIT, so that the break key and the stop flag end a long wait soon.
inline constexpr unsigned kWaitStepMs = 200;

TZQObj *CallWAIT(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallGETKEY(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallISKEYDOWN(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallPRINT(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallMSGBOX(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallMOUSE(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallSTARTAPP(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallSTARTVIEW(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallINPUT(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallCHOOSE(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallCHOOSEDATE(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallDEBUG(const TZQVarFuncDef *row, const TZQObj **args, long n);
