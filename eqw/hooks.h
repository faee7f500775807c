// What the equation writer calls of the calculator object and of the parts above it.
//
// The calculator lives above the equation writer, so it installs these hooks when it is built and
// clears them before it goes. The settings the writer reads and the clipboard come through the
// window system's records (calc_settings.h, calc_hooks.h).
#pragma once

#include <thread>

class Cwindow;
struct TZQObj;

struct TEqwCalcHooks {
  // Opens the integer-base editor for the key target; done receives the accepted value. False
  // when it could not open.
  bool (*doBase)(void (*done)(Cwindow* window, long code, TZQObj* value), long code, bool flag);
};

struct TCasValue;
struct TGraphicShapes;
class Cbitmap;

// What the equation writer asks of the CAS bridge and of the graphics commands, which live above
// it. A null hook means that part is not there: a CAS value then shows no text, no object and no
// graphic, a string never holds a picture and no graphics variable holds a bitmap.
struct TEqwObjectHooks {
  // The text of a CAS value (numbers through the calculator's formatter when calculatorNumbers;
  // separatorMode -1 the current setting) as a malloc'ed string, or null.
  wchar_t* (*genToString)(const TCasValue* value, bool calculatorNumbers, long separatorMode);
  // A new calculator object for a CAS value, or null when it has none; the caller owns it.
  TZQObj* (*genToZQObj)(const TCasValue* value);
  // A new parentless bitmap decoded from a string holding an embedded picture, or null; the
  // caller owns it.
  Cbitmap* (*stringToPng)(const TZQObj* string);
  // The bitmap of the graphics variable Gn (0 to 9), or null when it holds none; not owned.
  Cbitmap* (*graphicsBitmap)(int n);
  // Adds the shapes of a CAS graphic value (cas/value/graphic_shapes.h); false when the value is
  // not entirely graphic.
  bool (*collectGraphic)(const TCasValue* value, TGraphicShapes& shapes);
};

// The writer's one record of hooks: what the calculator and what the CAS bridge and the drawing
// commands fill.
struct TEqwHooks {
  TEqwCalcHooks calc;
  TEqwObjectHooks objects;
};

extern TEqwHooks EqwHooks;

// The Home entry mode: 0 textbook, 1 algebraic, 2 RPN.
long EqwEntryMode();
// Whether results are shown in textbook form (true without a calculator).
bool EqwTextbookDisplay();
void EqwCopyTextToClipboard(const wchar_t* text, bool take, bool quiet);

// Trees belong to the firmware thread. The main loop names that thread once it runs; until then
// every thread counts as the firmware thread. Debug builds assert it at the tree's entry points.
void EqwSetFirmwareThread(std::thread::id id);
bool EqwOnFirmwareThread();
#ifdef NDEBUG
#define EQW_FIRMWARE_THREAD_ONLY() ((void)0)
#else
#include <cassert>
#define EQW_FIRMWARE_THREAD_ONLY() assert(EqwOnFirmwareThread())
#endif
