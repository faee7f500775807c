// The argument readers the drawing commands share. Each reader takes its arguments from the front
// of a cursor and leaves the cursor untouched when it fails.
#pragma once

#include "builtins/graphics.h"
#include "objects/core/object.h"
#include "ui/gfx/bitmap.h"

struct TEvaluationEnvironment;

namespace graphics {

inline constexpr unsigned kNoColour = 0xFF000000u;

struct TArgCursor {
  const TZQObj **args;
  long n;

  const TZQObj *Peek(long i = 0) const { return i < n ? args[i] : nullptr; }
  void Skip(long k = 1) {
    args += k;
    n -= k;
  }
};

// The environment a handler runs in (args[n]), or null.
TEvaluationEnvironment *HandlerEnv(const TZQObj **args, long n);
// Whether an app evaluates a formula through the accelerated evaluator: drawing is skipped then.
bool Accelerated(const TZQObj **args, long n);

// The pictures a handler takes from the programs of the running evaluation: views of the pixels
// that follow a carried picture's name in a program's items, which live until the handler returns.
class CCarriedPictures {
 public:
  // The evaluation the handler runs in: args[n], as the evaluator passes it.
  CCarriedPictures(const TZQObj **args, long n);
  ~CCarriedPictures();
  CCarriedPictures(const CCarriedPictures &) = delete;
  CCarriedPictures &operator=(const CCarriedPictures &) = delete;

  // The picture of that name that a running program carries, searched from the innermost frame
  // outwards; null when none has it (or the handler already holds kMostTaken of them).
  Cbitmap *Take(const wchar_t *name);

  // DRAWMENU takes one picture per soft key.
  static constexpr long kMostTaken = kMenuCells;

 private:
  TEvaluationEnvironment *env;
  Cbitmap *views[kMostTaken] = {};
  long taken = 0;
};

// The target picture named by the next argument: G0-G9, or, with carried, a string that names a
// picture a running program carries (consumed). Otherwise the screen when a default is wanted, the
// argument left. *unusable is set when the argument was a call that names no picture, or a string
// that names no carried picture while carried is given: the target cannot be had.
Cbitmap *GetTheBitmap(TArgCursor &c, CCarriedPictures *carried, bool noDefault, bool *unusable = nullptr);
// GetTheBitmap with carried pictures, for a command whose first argument may hold the vertices of
// its three-dimensional form: a string that names no carried picture is left for the vertices, and
// the screen is the target.
Cbitmap *GetTargetBeforeVertices(TArgCursor &c, CCarriedPictures &carried, bool *unusable);
// True when the argument is a call of one of the rows G0-G9.
bool IsGraphicName(const TZQObj *arg);
// One point: a complex, a list {x, y} or two numbers; pixels when pixelRows, else plot
// coordinates mapped to pixels.
bool GetPointArgument(long &x, long &y, TArgCursor &c, bool pixelRows);
// One colour: an unsigned integer, or {colour, transparency}; no argument left gives the default.
bool GetColorArgument(unsigned &colour, TArgCursor &c, unsigned defaultColour);
// One angle in 1/4096 turn, in the calculator's angle mode; no argument left gives the default.
bool GetAngleArgument(long &angle, TArgCursor &c, long defaultAngle);
// Plot coordinates to pixels and back with the current app's mapper, or the standard plot window.
void PlotToPixel(double x, double y, double *px, double *py);
void PixelToPlot(double px, double py, double *x, double *y);
// A signed integer-valued number (any real, truncated).
bool GetSigned(const TZQObj *arg, long long &out);
// The depth bytes of a buffer argument, or null when it is not a buffer of the picture's size.
unsigned char *DepthBytes(const TZQObj *arg, const Cbitmap *b);
// Whether an argument may hold the vertices of a three-dimensional form: a string, matrix or list.
inline bool MayHoldVertices(const TZQObj *o) {
  return o != nullptr && (o->Kind() == ZQObjString || o->Kind() == ZQObjMatrix || o->Kind() == ZQObjList);
}
// Whether a size can be allocated: ERInvalidInput for a negative side, ERInsufisantMemory beyond
// the bound, ERNone when it fits.
Errors CheckPictureSize(long long w, long long h);

// The screen's or a picture's windows lie over it; drawing detaches them so they do not clip it.
class CDetached {
 public:
  explicit CDetached(Cbitmap *b) : bitmap(b), saved(b != nullptr ? b->firstChild : nullptr) {
    if (bitmap != nullptr) bitmap->firstChild = nullptr;
  }
  ~CDetached() {
    if (bitmap != nullptr) bitmap->firstChild = saved;
  }
  CDetached(const CDetached &) = delete;
  CDetached &operator=(const CDetached &) = delete;

 private:
  Cbitmap *bitmap;
  Cbitmap *saved;
};

inline TZQObj *Fail() { return TZQObj::NewError(ERInvalidInput); }
inline TZQObj *Done() { return TZQObj::NewReal(1); }
inline bool PixelRow(const TZQVarFuncDef *row) { return row->param != 0; }

}  // namespace graphics
