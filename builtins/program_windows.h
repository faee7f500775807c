// The windows a running program shows and whose soft keys call functions of that program.
//
// Each live window has a row in one table and is named by an opaque handle: a row number and the
// serial number of the opening, which no later opening repeats. The program's functions see the
// window as a token, a string that carries the handle and prints as "WINDOW". Reading a token back
// finds the window only while it is open: a damaged or made-up token, or one kept after its
// window closed, names nothing.
//
// Everything here runs on the firmware thread.
#pragma once

#include <cstdint>

#include "objects/core/object.h"

struct TEvaluationEnvironment;

using TUserWindowHandle = uint64_t;
inline constexpr TUserWindowHandle kNoUserWindow = 0;

// What the table keeps of one window: the evaluation of the program it belongs to, and how the
// window hears that this program has ended.
struct TUserWindowOwner {
  TEvaluationEnvironment *env;
  void *window;
  void (*programEnded)(void *window);
};

// At most this many program windows are open at once (nested main loops may stack some).
inline constexpr long kMostUserWindows = 8;

// Enters a window: its handle, or kNoUserWindow when the table is full.
TUserWindowHandle UserWindowOpen(const TUserWindowOwner &owner);
// Removes a window; its handle and its tokens name nothing from then on.
void UserWindowClose(TUserWindowHandle handle);
// The record of the open window with that handle, or null.
const TUserWindowOwner *UserWindowFind(TUserWindowHandle handle);

// The token of an open window: a new string (count 0), or an error object.
TZQObj *UserWindowToken(TUserWindowHandle handle);
// The open window a token names: ERNone with its handle, or ERInvalidInput for anything else.
Errors UserWindowFromToken(const TZQObj *token, TUserWindowHandle *handle);

// Calls the function of that name of the program that the window named by the token belongs to,
// with the token and, when data is given, data as arguments, on top of that program's waiting
// evaluation (its locals visible). False when the token names no open window, no program runs in
// the window's evaluation, the program has no such function, or the function gave anything but a
// non-zero integer value. When the function stopped the program (KILL, the ON key), or the
// window's evaluation has no frame left afterwards, the window is told that its program has ended.
bool CallUserWindowHandler(const TZQObj *window, const wchar_t *function, const TZQObj *data);
