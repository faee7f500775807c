// What the app framework needs of the calculator object above it, published by the calculator.
//
// The calculator keeps the app list (CalcServices->apps), the current app and the app order; the
// framework appends new apps, starts them and reports changes of the list through this record.
// Each null field is a missing part: the framework goes on without it (a new app then stays
// outside the list and the caller keeps it).
#pragma once

#include "kit/core/picture_encode.h"
#include "runtime/calc_services.h"

class CApp;
class Cbitmap;

struct TAppCoreHooks {
  // Appends an app to the calculator's list, which then owns it. False: not taken.
  bool (*appendApp)(CApp *app);
  // Makes the app current (the first app when null): runs START when runStart, opens its first view
  // when openView, moves it to the front of the list when toFront.
  void (*startApp)(CApp *app, bool runStart, bool openView, bool toFront);
  // The list or the names changed: renumbers library positions and alphabetical ranks.
  void (*appListChanged)();
  // Re-derives the effective modes after an app's modes changed.
  void (*updateModes)();
  // Has the Home history laid out again.
  void (*invalidateHomeStack)();
  // Empties the layout cache of formulas, after a change of how numbers look.
  void (*resetFormulaCache)();
  // An app file in the older format was found: the core renumbers and rewrites every app.
  void (*olderFormatFound)();
  // The program editor shows this program: the calculator returns to the program catalog.
  void (*programGone)(const class CProgram *program);
  // Evaluates a CAS section of a program in the calculator's CAS context, behind the CAS bridge's
  // list of refused commands. False when it was refused or failed.
  bool (*evalCasSection)(const TZQObj *section);
  // A new 32-bit bitmap decoded from PNG or JPEG bytes, or null; and its release.
  Cbitmap *(*decodePicture)(const unsigned char *bytes, long size);
  void (*freePicture)(Cbitmap *bitmap);
  // The picture a value stands for (a graphic variable or a picture object), as the graphics
  // commands resolve it: false when the value is no picture. The pixels stay the caller's until the
  // next call.
  bool (*getTheBitmap)(const TZQObj *value, TPictureView *out);
  // Waits up to ms milliseconds for a key, which it takes: its code, or -1 when none came.
  long (*waitOrKeyCancel)(unsigned ms);
  // The text from which the key of locked programs is derived (the calculator's setting).
  const wchar_t *(*programLockKey)();
  // Whether the firmware is asked to stop or reboot (the calculator's stop flag).
  bool (*quitting)();
};
extern TAppCoreHooks AppCore;

// The calculator's app list as the framework reads it: empty while no calculator exists.
inline long AppCount() { return CalcServices != nullptr ? CalcServices->appCount : 0; }
inline CApp *AppAt(long i) { return CalcServices->apps[i]; }
inline CApp *CurrentApp() { return CalcServices != nullptr ? CalcServices->currentApp : nullptr; }
