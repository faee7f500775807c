// The commands that size, measure and copy pictures: DIMGROB, GROBW, GROBH, SUBGROB, BLIT, and
// the conversions between plot coordinates and pixels.
#include <cmath>
#include <cstdlib>

#include "builtins/graphics_internal.h"
#include "ui/gfx/theme.h"

using namespace graphics;

namespace {

// A 1-5-5-5 pixel (bit 15 transparent) as 32 bits; each 5-bit channel c becomes c * 8 + c / 4.
unsigned Widen1555(unsigned p) {
  // Adding c / 4 stretches the range to the full byte: 31 becomes 248 + 7 = 255, 16 becomes 128 +
  // 4 = 132, and 0 stays 0.
  const auto channel = [p](int shift) { return ((p >> shift) & 31) * 8 + ((p >> shift) & 31) / 4; };
  return channel(10) << 16 | channel(5) << 8 | channel(0);
}

// Writes the data list's pixels, four 16-bit groups per integer, lowest first.
bool FillFromData(Cbitmap *b, const TZQObj *data) {
  // The picture must already have its final size and background. Writing stops when either the
  // list or the picture runs out: surplus integers are ignored, and a short list leaves the
  // remaining pixels as they were painted.
  const long total = b->width * b->height;
  long at = 0;
  for (long i = 0; i < data->List()->Length() && at < total; ++i) {
    long long word;
    if (!GetSigned(data->List()->Item(i), word)) return false;
    for (int g = 0; g < 4 && at < total; ++g, ++at) {
      // The unsigned cast makes a negative integer split by its bits. For example 0x7C00001F
      // yields 0x001F first (blue, 0x0000FF), then 0x7C00 (red, 0xFF0000), then two black pixels.
      const unsigned p = unsigned(static_cast<unsigned long long>(word) >> (16 * g)) & 0xFFFF;
      // A transparent pixel is skipped, not written, so it shows the colour the picture was
      // painted with beforehand.
      if ((p & 0x8000) == 0) b->pixels[at] = Widen1555(p);
    }
  }
  return true;
}

TZQObj *SizeResult(double pixels, bool pixelRow, bool horizontal) {
  if (pixelRow) return TZQObj::NewReal(pixels);
  // The plot units a length of pixels spans, measured from the pixel origin.
  double origin[2], far[2];
  // Two points are mapped and subtracted because pixel 0 need not be plot coordinate 0. At 0.1
  // units a pixel, a width of 320 gives 32. The absolute value covers an axis that runs against
  // the pixel direction.
  PixelToPlot(0, 0, &origin[0], &origin[1]);
  PixelToPlot(horizontal ? pixels : 0, horizontal ? 0 : pixels, &far[0], &far[1]);
  const double units = std::fabs(horizontal ? far[0] - origin[0] : far[1] - origin[1]);
  // An undefined mapping is reported as an error, so that no NaN reaches the program as a number.
  if (std::isnan(units)) return TZQObj::NewError(ERUndefinedResult);
  return TZQObj::NewReal(units);
}

TZQObj *Measure(const TZQVarFuncDef *row, const TZQObj **args, long n, bool horizontal) {
  TArgCursor c{args, n};
  CCarriedPictures carried(args, n);
  bool unusable;
  // A default is allowed here, so a call without arguments measures the screen.
  Cbitmap *b = GetTheBitmap(c, &carried, false, &unusable);
  if (b == nullptr || c.n != 0) return Fail();
  return SizeResult(double(horizontal ? b->width : b->height), PixelRow(row), horizontal);
}

}  // namespace

TZQObj *CallDIMGROB(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  TArgCursor c{args, n};
  bool unusable;
  // A carried picture keeps its size: strings are not looked up.
  Cbitmap *b = GetTheBitmap(c, nullptr, true, &unusable);
  // A picture has to be named, and G0 is refused because the steps below would resize the screen
  // itself.
  if (b == nullptr || b == GraphicsBitmap(0)) return Fail();
  long w, h;
  if (!GetPointArgument(w, h, c, PixelRow(row))) return Fail();
  // In the plot form the size has been mapped as if it were a point, so the pixel position of the
  // plot origin is taken off to leave a length. If the width maps to 260 and the origin to 160,
  // the picture is 100 pixels wide. The absolute value is needed where a positive coordinate lies
  // at a smaller pixel number.
  if (!PixelRow(row)) {
    double x0, y0;
    PlotToPixel(0, 0, &x0, &y0);
    w = std::labs(w - long(x0));
    h = std::labs(h - long(y0));
  }
  unsigned colour = GetColorBG();
  const TZQObj *data = nullptr;
  // A list that is the only argument left is pixel data, so a {colour, transparency} pair is not
  // read as a colour in this place.
  if (c.n == 1 && c.Peek()->Kind() == ZQObjList) {
    data = c.Peek();
    c.Skip();
  } else if (!GetColorArgument(colour, c, GetColorBG())) {
    return Fail();
  }
  if (c.n != 0) return Fail();
  // The size is checked before anything is allocated or resized.
  if (const Errors e = CheckPictureSize(w, h); e != ERNone) return TZQObj::NewError(e);
  // The buffer is reallocated only when the size changes.
  if (w != b->width || h != b->height) {
    if (!b->ResizeFrameBuffer(w, h)) return TZQObj::NewError(ERInsufisantMemory);
  }
  // Painting comes before the data because FillFromData leaves transparent and unlisted pixels
  // alone. A bad item is noticed only during the fill, when the picture already has its new size
  // and background.
  b->Rect(0, 0, w, h, colour, colour);
  if (data != nullptr && !FillFromData(b, data)) return Fail();
  return Done();
}

TZQObj *CallGROBW(const TZQVarFuncDef *row, const TZQObj **args, long n) { return Measure(row, args, n, true); }

TZQObj *CallGROBH(const TZQVarFuncDef *row, const TZQObj **args, long n) { return Measure(row, args, n, false); }

TZQObj *CallSUBGROB(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  TArgCursor c{args, n};
  CCarriedPictures carried(args, n);
  bool unusable;
  Cbitmap *source = GetTheBitmap(c, &carried, false, &unusable);
  if (source == nullptr) return Fail();
  long x1 = 0, y1 = 0, x2 = source->width, y2 = source->height;
  if (GetPointArgument(x1, y1, c, PixelRow(row))) GetPointArgument(x2, y2, c, PixelRow(row));
  // The target must be named as one of the G pictures: carried pictures are not offered, and there
  // is no default.
  Cbitmap *target = GetTheBitmap(c, nullptr, true, &unusable);
  // Source and target must differ, because the target is resized before the copy and the source
  // pixels have to survive until then.
  if (target == nullptr || target == GraphicsBitmap(0) || target == source || c.n != 0) return Fail();
  // The second corner is exclusive: x from 10 to 50 gives a width of 40. The subtraction is done
  // in long long so that it cannot overflow, and reversed corners give a negative size, which
  // CheckPictureSize rejects.
  const long long w = (long long)x2 - x1, h = (long long)y2 - y1;
  if (const Errors e = CheckPictureSize(w, h); e != ERNone) return TZQObj::NewError(e);
  if ((w != target->width || h != target->height) && !target->ResizeFrameBuffer(long(w), long(h))) {
    return TZQObj::NewError(ERInsufisantMemory);
  }
  CDetached a(source), b(target);
  target->Blit(0, 0, long(w), long(h), source, x1, y1, long(w), long(h), kNoColour, 1, 0);
  return Done();
}

TZQObj *CallBLIT(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  if (Accelerated(args, n)) return Done();
  const bool px = PixelRow(row);
  TArgCursor c{args, n};
  CCarriedPictures carried(args, n);
  bool unusable;
  Cbitmap *target = GetTheBitmap(c, &carried, false, &unusable);
  if (target == nullptr) return Fail();
  long dx1 = 0, dy1 = 0, dx2 = 0, dy2 = 0;
  bool bottomRight = false;
  if (GetPointArgument(dx1, dy1, c, px)) bottomRight = GetPointArgument(dx2, dy2, c, px);
  Cbitmap *source = GetTheBitmap(c, &carried, true, &unusable);
  // With one picture named, that picture is the source and the screen becomes the target. The
  // points already read still describe the destination.
  if (source == nullptr) {
    source = target;
    target = GraphicsBitmap(0);
    if (target == nullptr) return Fail();
  }
  long sx1 = 0, sy1 = 0, sx2 = source->width, sy2 = source->height;
  if (GetPointArgument(sx1, sy1, c, px)) GetPointArgument(sx2, sy2, c, px);
  // Without a second destination corner the copy keeps the source's size: a source 40 pixels wide
  // placed at x = 100 ends at x = 140. When both corners are given, the two sizes may differ.
  if (!bottomRight) {
    dx2 = dx1 + (sx2 - sx1);
    dy2 = dy1 + (sy2 - sy1);
  }
  unsigned key;
  long long transparency = 0;
  if (!GetColorArgument(key, c, kNoColour)) return Fail();
  if (c.n > 0) {
    if (!GetSigned(c.Peek(), transparency)) return Fail();
    c.Skip();
  }
  if (c.n != 0) return Fail();
  // Values out of range are clamped, not refused: -5 becomes 0 and 300 becomes 255.
  if (transparency < 0) transparency = 0;
  if (transparency > 255) transparency = 255;
  // Source and target may be the same picture. Then b saves the null that a has just stored; b is
  // destroyed first and puts that null back, and a restores the real child after it.
  CDetached a(source), b(target);
  target->Blit(dx1, dy1, dx2 - dx1, dy2 - dy1, source, sx1, sy1, sx2 - sx1, sy2 - sy1, key, 1, long(transparency));
  return Done();
}

TZQObj *CallCtoPX(const TZQVarFuncDef *, const TZQObj **args, long n) {
  TArgCursor c{args, n};
  long x = 0, y = 0;
  // The reader itself maps plot coordinates to pixels, so no separate conversion is needed.
  // Unreadable input gives {0, 0}, not an error.
  if (!GetPointArgument(x, y, c, false)) x = y = 0;
  return TZQObj::NewList(TZQObj::NewReal(x), TZQObj::NewReal(y));
}

TZQObj *CallPXtoC(const TZQVarFuncDef *, const TZQObj **args, long n) {
  TArgCursor c{args, n};
  long x = 0, y = 0;
  // The point is read as raw pixels and mapped afterwards. Input that cannot be read is treated as
  // pixel (0, 0).
  if (!GetPointArgument(x, y, c, true)) x = y = 0;
  double px, py;
  PixelToPlot(double(x), double(y), &px, &py);
  if (std::isnan(px) || std::isnan(py)) return TZQObj::NewError(ERUndefinedResult);
  return TZQObj::NewList(TZQObj::NewReal(px), TZQObj::NewReal(py));
}
