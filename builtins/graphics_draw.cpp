// The drawing commands on points, lines and rectangles: PIXON, PIXOFF, GETPIX, LINE, RECT,
// INVERT and ARC.
#include "builtins/graphics3d.h"
#include "builtins/graphics_internal.h"
#include "ui/gfx/theme.h"

#include <utility>

using namespace graphics;

namespace {

// The target, then the rest of the arguments; null when the first argument names no picture.
Cbitmap *Target(TArgCursor &c, CCarriedPictures &carried) {
  bool unusable;
  // A non-null result alone does not prove that the first argument was good, since the screen is
  // the default when no picture is named. The flag separates that default from a named picture
  // that cannot be had.
  Cbitmap *b = GetTheBitmap(c, &carried, false, &unusable);
  return unusable ? nullptr : b;
}

}  // namespace

// One cursor is read strictly in order: picture, point, colour. The chain of tests stops at the
// first reader that fails, and the final c.n test refuses leftover arguments, so nothing is drawn
// unless the whole call is understood.
TZQObj *CallPIXON(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  if (Accelerated(args, n)) return Done();
  TArgCursor c{args, n};
  CCarriedPictures carried(args, n);
  Cbitmap *b = Target(c, carried);
  long x, y;
  unsigned colour;
  if (b == nullptr || !GetPointArgument(x, y, c, PixelRow(row)) || !GetColorArgument(colour, c, GetColorFG()) ||
      c.n != 0) {
    return Fail();
  }
  CDetached detached(b);
  b->SetPixel(x, y, colour);
  return Done();
}

TZQObj *CallPIXOFF(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  if (Accelerated(args, n)) return Done();
  TArgCursor c{args, n};
  CCarriedPictures carried(args, n);
  Cbitmap *b = Target(c, carried);
  long x, y;
  if (b == nullptr || !GetPointArgument(x, y, c, PixelRow(row)) || c.n != 0) return Fail();
  CDetached detached(b);
  // White with a zero top byte, which is opaque here: transparency sits in bits 24 to 31 and 0xFF
  // there means no colour.
  b->SetPixel(x, y, 0x00FFFFFF);
  return Done();
}

TZQObj *CallGETPIX(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  // The result of this command is a pixel value and not a success flag, so the skipped case gives
  // 0 instead of the 1 that Done() returns.
  if (Accelerated(args, n)) return TZQObj::NewReal(0);
  TArgCursor c{args, n};
  CCarriedPictures carried(args, n);
  Cbitmap *b = Target(c, carried);
  long x, y;
  if (b == nullptr || !GetPointArgument(x, y, c, PixelRow(row)) || c.n != 0) return Fail();
  // A point outside the picture is not an error and reads as kNoColour. On a picture 320 pixels
  // wide, x = 319 is read and x = 320 is not. The bounds are tested before GetPixel is called.
  const unsigned pixel = x >= 0 && y >= 0 && x < b->width && y < b->height ? b->GetPixel(x, y) : kNoColour;
  // The pixel is unsigned before it is widened, so a set top byte does not turn the result
  // negative: 0xFF000000 stays 4278190080.
  return TZQObj::NewInt(static_cast<long long>(pixel), 32, 4);
}

TZQObj *CallLINE(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  if (Accelerated(args, n)) return Done();
  TArgCursor c{args, n};
  CCarriedPictures carried(args, n);
  bool unusable;
  Cbitmap *b = GetTargetBeforeVertices(c, carried, &unusable);
  // Folding the flag into a null pointer lets one test cover both forms: the three-dimensional
  // branch is skipped and the flat form below then fails.
  if (unusable) b = nullptr;
  if (b != nullptr && MayHoldVertices(c.Peek())) {
    // The three-dimensional form: vertices, lines, a transform, and a depth buffer last.
    unsigned char *depth = nullptr;
    // MayHoldVertices is false for a missing argument, so c.n is at least 1 here and the last
    // argument exists.
    const TZQObj *last = c.Peek(c.n - 1);
    if (last->Kind() == ZQObjString && (depth = DepthBytes(last, b)) == nullptr) return Fail();
    const TZQObj *lines = c.Peek(1);
    // Everything in this branch is looked at through Peek, so the cursor has not moved. When the
    // arguments do not fit, or no pack can be made, the flat form below starts again from the same
    // place; it needs that because its points may be lists {x, y} too.
    if (c.n >= 3 && (lines->Kind() == ZQObjList || lines->Kind() == ZQObjMatrix)) {
      if (TZQObj *pack = T3DClippingDataPack::Create(c.Peek(), c.Peek(2), !PixelRow(row)))
        return DrawPack(false, pack, c.Peek(), b, lines, depth);
    }
  }
  long x1, y1, x2, y2;
  unsigned colour;
  if (b == nullptr || !GetPointArgument(x1, y1, c, PixelRow(row)) || !GetPointArgument(x2, y2, c, PixelRow(row)) ||
      !GetColorArgument(colour, c, GetColorFG()) || c.n != 0) {
    return Fail();
  }
  CDetached detached(b);
  b->Line(x1, y1, 0, x2, y2, 0, colour, colour, nullptr);
  return Done();
}

TZQObj *CallRECT(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  if (Accelerated(args, n)) return Done();
  TArgCursor c{args, n};
  CCarriedPictures carried(args, n);
  Cbitmap *b = Target(c, carried);
  if (b == nullptr) return Fail();
  long x1 = 0, y1 = 0, x2 = b->width, y2 = b->height;
  // The second corner is tried only after a first one was read, so a single point is the first
  // corner. A failed read leaves the cursor in place, and the same argument is then tried as a
  // colour.
  if (GetPointArgument(x1, y1, c, PixelRow(row))) GetPointArgument(x2, y2, c, PixelRow(row));
  unsigned edge, fill;
  // The fill defaults to the edge colour, so one colour paints the whole rectangle, and no colour
  // at all paints it in the background colour.
  if (!GetColorArgument(edge, c, GetColorBG()) || !GetColorArgument(fill, c, edge) || c.n != 0) return Fail();
  // The corners may come in any order, but Rect takes a position and a size. Corners (50, 40) and
  // (10, 20) become position (10, 20) with width 41 and height 21, so both given corners are
  // included.
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  CDetached detached(b);
  b->Rect(x1, y1, x2 - x1 + 1, y2 - y1 + 1, edge, fill);
  return Done();
}

TZQObj *CallINVERT(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  if (Accelerated(args, n)) return Done();
  TArgCursor c{args, n};
  CCarriedPictures carried(args, n);
  Cbitmap *b = Target(c, carried);
  if (b == nullptr) return Fail();
  long x1 = 0, y1 = 0, x2 = b->width, y2 = b->height;
  if (GetPointArgument(x1, y1, c, PixelRow(row))) GetPointArgument(x2, y2, c, PixelRow(row));
  // There is no colour to read, so whatever follows the points makes the call fail.
  if (c.n != 0) return Fail();
  CDetached detached(b);
  b->Invert(x1, y1, x2 - x1 + 1, y2 - y1 + 1);
  return Done();
}

TZQObj *CallARC(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  if (Accelerated(args, n)) return Done();
  TArgCursor c{args, n};
  CCarriedPictures carried(args, n);
  Cbitmap *b = Target(c, carried);
  long x, y;
  if (b == nullptr || !GetPointArgument(x, y, c, PixelRow(row))) return Fail();
  long long rx, ry;
  const TZQObj *radius = c.Peek();
  // A list gives the two radii separately, as in {30, 20}; a plain number sets both. They are read
  // as integers without the plot mapper, so they are in pixels even when the centre is in plot
  // coordinates.
  if (radius != nullptr && radius->Kind() == ZQObjList) {
    if (radius->List()->Length() != 2 || !GetSigned(radius->List()->Item(0), rx) ||
        !GetSigned(radius->List()->Item(1), ry)) {
      return Fail();
    }
  } else if (GetSigned(radius, rx)) {
    ry = rx;
  } else {
    return Fail();
  }
  c.Skip();
  long a1 = 0, a2 = 4096;
  // A single remaining argument is taken as the colour and not as a start angle. The angles then
  // stay at 0 and 4096, a full turn in units of 1/4096.
  if (c.n != 1 && (!GetAngleArgument(a1, c, 0) || !GetAngleArgument(a2, c, 4095))) return Fail();
  unsigned line = GetColorFG(), fill = kNoColour;
  const TZQObj *colours = c.Peek();
  if (colours != nullptr && colours->Kind() == ZQObjList) {
    // In this command a list means {line, fill} and not {colour, transparency}. It gets a cursor
    // of its own, so either entry can itself be such a pair, and a third entry is refused.
    TArgCursor inner{const_cast<const TZQObj **>(colours->List()->Items()), colours->List()->Length()};
    if (!GetColorArgument(line, inner, GetColorFG()) || !GetColorArgument(fill, inner, kNoColour) || inner.n != 0) {
      return Fail();
    }
    c.Skip();
  } else if (!GetColorArgument(line, c, GetColorFG())) {
    return Fail();
  }
  if (c.n != 0) return Fail();
  CDetached detached(b);
  // Any fill whose top byte is 0xFF counts as no fill. Arc takes a single radius, so an ellipse
  // goes to FillArc even when it has no fill.
  if (rx == ry && fill >= kNoColour) {
    b->Arc(x, y, true, long(rx), line, a1, a2);
  } else {
    b->FillArc(x, y, long(rx), long(ry), fill, a1, a2, line);
  }
  return Done();
}
