// The argument readers of the drawing commands: target pictures, points, colours and angles.
#include <cmath>
#include <cstdint>

#include "builtins/builtins_hooks.h"
#include "builtins/graphics_internal.h"
#include "objects/eval/calc_state.h"
#include "objects/eval/eval.h"
#include "objects/eval/evalteller.h"

namespace graphics {

namespace {

// The standard plot window as the full-screen Plot view (320 by 219) shows it, used while no
// calculator publishes the current app's mapper: x minimum on the centre of column 1 and x maximum
// on column 319, y maximum on the centre of row 0 and y minimum on row 218.
constexpr double kXMin = -15.9, kXMax = 15.9, kYMin = -10.9, kYMax = 10.9;
// Steps between pixel centres, not pixel counts: columns 1 to 319 are 318 steps over 31.8 units,
// so one pixel is 0.1 on either axis.
constexpr double kColumnsPerWindow = 318, kRowsPerWindow = 218;

// Limits to the 32-bit range before the cast, which is undefined for larger doubles; a NaN becomes
// 0.
long Saturated(double v) {
  if (std::isnan(v)) return 0;
  if (v >= double(INT32_MAX)) return INT32_MAX;
  if (v <= double(INT32_MIN)) return INT32_MIN;
  return long(std::trunc(v));
}

bool PlotNumber(const TZQObj *o, double &out) {
  if (o == nullptr) return false;
  const uint8_t k = o->Kind();
  if (k == ZQObjComplex) {
    ZQ_Complex z;
    if (!o->GetComplex(&z) || !zqIsZero(&z.im)) return false;
  } else if (k != ZQObjReal && k != ZQObjInt) {
    return false;
  }
  return o->GetDouble(out);
}

void MapPlot(double x, double y, long &px, long &py) {
  double fx, fy;
  PlotToPixel(x, y, &fx, &fy);
  px = Saturated(fx);
  py = Saturated(fy);
}

// Pixel coordinates must read as integers, while plot coordinates may be any real number and go
// through the window mapping. x and y stay untouched on failure.
bool ReadPair(const TZQObj *a, const TZQObj *b, bool pixelRows, long &x, long &y) {
  if (pixelRows) {
    long long ix, iy;
    if (!GetSigned(a, ix) || !GetSigned(b, iy)) return false;
    x = Saturated(double(ix));
    y = Saturated(double(iy));
    return true;
  }
  double fx, fy;
  if (!PlotNumber(a, fx) || !PlotNumber(b, fy)) return false;
  MapPlot(fx, fy, x, y);
  return true;
}

}  // namespace

void PlotToPixel(double x, double y, double *px, double *py) {
  // The hook, when set, replaces the formulas below. These round to the nearest pixel by adding a
  // half before the floor: (0,0) gives 160.5 and 109.5, hence pixel (160,109).
  if (BuiltinsHooks.graphics.plotToPixel != nullptr) return BuiltinsHooks.graphics.plotToPixel(x, y, px, py);
  *px = std::floor(1.5 + (x - kXMin) * kColumnsPerWindow / (kXMax - kXMin));
  *py = std::floor(0.5 + (kYMax - y) * kRowsPerWindow / (kYMax - kYMin));
}

// The inverse of PlotToPixel without its rounding, so a pixel maps to the plot position of its
// centre: column 160 gives 0.
void PixelToPlot(double px, double py, double *x, double *y) {
  if (BuiltinsHooks.graphics.pixelToPlot != nullptr) return BuiltinsHooks.graphics.pixelToPlot(px, py, x, y);
  *x = kXMin + (px - 1) * (kXMax - kXMin) / kColumnsPerWindow;
  *y = kYMax - py * (kYMax - kYMin) / kRowsPerWindow;
}

// The result can be null; Accelerated and CCarriedPictures::Take both test for that.
TEvaluationEnvironment *HandlerEnv(const TZQObj **args, long n) {
  EvalTeller teller(args, n);
  return teller.env;
}

bool Accelerated(const TZQObj **args, long n) {
  const TEvaluationEnvironment *env = HandlerEnv(args, n);
  return env != nullptr && (env->flags & EvalFlagAccelerated) != 0;
}

bool IsGraphicName(const TZQObj *arg) {
  if (arg == nullptr || arg->Kind() != ZQObjCall) return false;
  const TZQVarFuncDef *row = arg->Function()->row;
  // Accepts exactly G0 to G9. The tests run left to right, so a shorter name stops the chain
  // before a character past its end is read.
  return row != nullptr && row->name[0] == L'G' && row->name[1] >= L'0' && row->name[1] <= L'9' && row->name[2] == 0 &&
         (row->flags & VarFuncVariable) != 0 && row->param >= 0 && row->param <= 9;
}

namespace {

// Counts the times a command took the screen as its target; ScreenDrawings reports it.
unsigned long screenDrawings = 0;

// A command draws on the screen: the busy indicator stops, so that the program shows what it drew.
void ScreenTaken() {
  ++screenDrawings;
  if (BuiltinsHooks.graphics.stopBusy != nullptr) BuiltinsHooks.graphics.stopBusy();
}

}  // namespace

// Moves the cursor only when the argument itself names the picture. A null result with unusable
// false means no picture was given, and with unusable true that the argument cannot serve as one.
Cbitmap *GetTheBitmap(TArgCursor &c, CCarriedPictures *carried, bool noDefault, bool *unusable) {
  if (unusable != nullptr) *unusable = false;
  const TZQObj *arg = c.Peek();
  // Strings count as picture names only if the caller passes carried; otherwise they fall through
  // to the default.
  if (carried != nullptr && arg != nullptr && arg->Kind() == ZQObjString) {
    if (BuiltinsHooks.graphics.stopBusy != nullptr) BuiltinsHooks.graphics.stopBusy();
    Cbitmap *b = carried->Take(arg->String()->Text());
    if (b == nullptr) {
      if (unusable != nullptr) *unusable = true;
      return nullptr;
    }
    c.Skip();
    return b;
  }
  if (IsGraphicName(arg)) {
    Cbitmap *b = GraphicsBitmap(int(arg->Function()->row->param));
    if (b == nullptr) {
      if (unusable != nullptr) *unusable = true;
      return nullptr;
    }
    c.Skip();
    // G0 is the screen, the same bitmap as the default below, so both paths report it.
    if (arg->Function()->row->param == 0) ScreenTaken();
    return b;
  }
  if (arg != nullptr && arg->Kind() == ZQObjCall) {
    if (unusable != nullptr) *unusable = true;
    return nullptr;
  }
  if (noDefault) return nullptr;
  // The screen is used without consuming the argument, which stays for the command's next reader.
  ScreenTaken();
  return GraphicsBitmap(0);
}

Cbitmap *GetTargetBeforeVertices(TArgCursor &c, CCarriedPictures &carried, bool *unusable) {
  Cbitmap *b = GetTheBitmap(c, &carried, false, unusable);
  // The string may be a vertex pack instead of a picture name. Without carried the second call
  // skips the name lookup, clears unusable and yields the screen, leaving the string to be read as
  // vertices.
  if (b == nullptr && c.Peek() != nullptr && c.Peek()->Kind() == ZQObjString)
    b = GetTheBitmap(c, nullptr, false, unusable);
  return b;
}

bool GetSigned(const TZQObj *arg, long long &out) { return arg != nullptr && arg->GetInteger(&out, true); }

// A point is one complex number, a list of two, or two separate arguments. The cursor moves past
// it only on success.
bool GetPointArgument(long &x, long &y, TArgCursor &c, bool pixelRows) {
  const TZQObj *a = c.Peek();
  if (a == nullptr) return false;
  if (a->Kind() == ZQObjComplex) {
    ZQ_Complex z;
    a->GetComplex(&z);
    if (pixelRows) {
      x = Saturated(ZQRealToDouble(&z.re));
      y = Saturated(ZQRealToDouble(&z.im));
    } else {
      MapPlot(ZQRealToDouble(&z.re), ZQRealToDouble(&z.im), x, y);
    }
    c.Skip();
    return true;
  }
  if (a->Kind() == ZQObjList) {
    if (a->List()->Length() != 2) return false;
    if (!ReadPair(a->List()->Item(0), a->List()->Item(1), pixelRows, x, y)) return false;
    c.Skip();
    return true;
  }
  if (c.n < 2 || !ReadPair(a, c.Peek(1), pixelRows, x, y)) return false;
  c.Skip(2);
  return true;
}

bool GetColorArgument(unsigned &colour, TArgCursor &c, unsigned defaultColour) {
  const TZQObj *a = c.Peek();
  // A missing argument is no error: the default is used and the cursor stays.
  if (a == nullptr) {
    colour = defaultColour;
    return true;
  }
  if (a->Kind() == ZQObjList) {
    unsigned long rgb, alpha;
    if (a->List()->Length() != 2 || !a->List()->Item(0)->GetInteger(&rgb, false) ||
        !a->List()->Item(1)->GetInteger(&alpha, false) || rgb > UINT32_MAX) {
      return false;
    }
    // The list form is {rgb, alpha}: the colour's own top byte is dropped and alpha stops at 255,
    // so {0xFF0000, 128} gives 0x80FF0000.
    colour = unsigned(rgb & 0xFFFFFF) | unsigned(alpha > 255 ? 255 : alpha) << 24;
  } else {
    unsigned long v;
    if (!a->GetInteger(&v, false) || v > UINT32_MAX) return false;
    colour = unsigned(v);
  }
  c.Skip();
  return true;
}

bool GetAngleArgument(long &angle, TArgCursor &c, long defaultAngle) {
  const TZQObj *a = c.Peek();
  if (a == nullptr) {
    angle = defaultAngle;
    return true;
  }
  double v;
  if (!PlotNumber(a, v)) return false;
  // Angles are counted 4096 to the full turn: 90 in degrees gives 1024, and so does pi / 2 in
  // radians, up to truncation.
  const double perUnit = CalcAngleMode() == AngleRadians ? 4096 / (2 * M_PI) : 4096.0 / 360;
  angle = Saturated(v * perUnit);
  c.Skip();
  return true;
}

Errors CheckPictureSize(long long w, long long h) {
  if (w < 0 || h < 0) return ERInvalidInput;
  // Each side is bounded before the product is formed. An empty picture, with a side of 0, passes.
  if (w > kMaxPictureSide || h > kMaxPictureSide || w * h > kMaxPicturePixels) return ERInsufisantMemory;
  return ERNone;
}

}  // namespace graphics

// The count only grows, so two readings that differ show that a command drew on the screen between
// them.
unsigned long ScreenDrawings() { return graphics::screenDrawings; }
