// The drawing commands of text and filled shapes: TEXTOUT, FILLPOLY and the flat forms of
// TRIANGLE with their depth buffer.
#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "builtins/graphics3d.h"
#include "builtins/graphics_internal.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"

using namespace graphics;

namespace {

long Clamped255(long long v) { return v < 0 ? 0 : v > 255 ? 255 : long(v); }

// The depth buffer of a w x h picture: one byte a pixel, two bytes a character.
long DepthLength(const Cbitmap *b) { return (b->width * b->height + 1) / 2; }

TZQObj *NewDepthBuffer(const Cbitmap *b, unsigned char depth) {
  // The length is rounded up to whole characters, so a 5 x 3 picture with 15 pixels gets a string
  // of 8.
  TZQObj *s = TZQObj::NewString(DepthLength(b));
  if (s->IsError()) return s;
  // The character data, read as bytes, holds one depth a pixel, row by row.
  memset(s->String()->Text(), depth, sizeof(wchar_t) * size_t(DepthLength(b)));
  return s;
}

bool IsNumber(const TZQObj *o) { return o != nullptr && (o->Kind() == ZQObjReal || o->Kind() == ZQObjInt); }

// One corner of the flat forms, whichever way it was written. The depth is kept within 0 to 255 so
// that it fits the buffer's single byte a pixel.
struct TVertex {
  long x, y;
  unsigned colour;
  long depth;
};

// {x, y [, colour [, depth]]}: a colour that cannot be read keeps the default and depth 0.
bool ReadVertexList(const TZQObj *list, bool pixelRows, TVertex &v) {
  // The list gets its own cursor, which keeps the outer arguments in step. Entries after the depth
  // are not looked at.
  TArgCursor c{const_cast<const TZQObj **>(list->List()->Items()), list->List()->Length()};
  if (!GetPointArgument(v.x, v.y, c, pixelRows)) return false;
  v.colour = GetColorFG();
  v.depth = 255;
  if (c.n == 0) return true;
  if (!GetColorArgument(v.colour, c, GetColorFG())) {
    v.depth = 0;
    return true;
  }
  long long d;
  // A depth that is missing or not a number leaves the 255 set above.
  if (c.n > 0 && GetSigned(c.Peek(), d)) v.depth = Clamped255(d);
  return true;
}

// The three-dimensional form applies when the vertices come first and fewer than three arguments
// follow, or one of the first three is a list of other than one to four elements or a matrix of
// five or more entries.
bool ThreeDimensional(const TArgCursor &c) {
  if (!MayHoldVertices(c.Peek())) return false;
  // The flat forms need three corners, so fewer arguments can only be the three-dimensional form.
  // Past this line the first three arguments exist, and the loop uses them without a null check.
  if (c.n < 3) return true;
  for (int i = 0; i < 3; ++i) {
    const TZQObj *a = c.Peek(i);
    // A flat corner uses at most four entries: x, y, colour and depth. A list of five points
    // therefore marks the three-dimensional form, while three lists {x, y} stay flat.
    if (a->Kind() == ZQObjList && (a->List()->Length() < 1 || a->List()->Length() > 4)) return true;
    if (a->Kind() == ZQObjMatrix && a->Matrix()->WordCount() >= 5) return true;
  }
  return false;
}

TZQObj *Triangle3D(const TZQVarFuncDef *row, Cbitmap *b, TArgCursor &c) {
  unsigned char *depth = nullptr;
  const TZQObj *last = c.Peek(c.n - 1);
  // A string counts as the depth buffer only when something comes before it; a lone string would
  // be the vertices. One that does not match the picture's size fails the call.
  if (c.n >= 2 && last->Kind() == ZQObjString && (depth = DepthBytes(last, b)) == nullptr) return Fail();
  const TZQObj *triangles = c.Peek(1);
  if (triangles == nullptr || (triangles->Kind() != ZQObjList && triangles->Kind() != ZQObjMatrix)) return Fail();
  TZQObj *pack = T3DClippingDataPack::Create(c.Peek(), c.n >= 3 ? c.Peek(2) : nullptr, !PixelRow(row));
  if (pack == nullptr) return Fail();
  return DrawPack(true, pack, c.Peek(), b, triangles, depth);
}

}  // namespace

namespace graphics {

unsigned char *DepthBytes(const TZQObj *arg, const Cbitmap *b) {
  // The length must match exactly, so a buffer made for a picture of another size is normally
  // refused before any drawing uses it.
  if (arg == nullptr || arg->Kind() != ZQObjString || long(arg->length) != DepthLength(b)) return nullptr;
  // The cast removes const and makes no copy, so depths written while drawing go into the string
  // the caller passed. That is how one buffer can serve several calls.
  return reinterpret_cast<unsigned char *>(const_cast<wchar_t *>(arg->String()->Text()));
}

}  // namespace graphics

TZQObj *CallTEXTOUT(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  if (Accelerated(args, n)) return Done();
  TArgCursor c{args, n};
  const TZQObj *text = c.Peek();
  c.Skip();
  CCarriedPictures carried(args, n);
  bool unusable;
  Cbitmap *b = GetTheBitmap(c, &carried, false, &unusable);
  long x, y;
  if (b == nullptr || !GetPointArgument(x, y, c, PixelRow(row))) return Fail();
  // Font 0 stands for the calculator's current font size, which is looked up further down. The
  // default width of 511 is also the largest one accepted.
  long long font = 0, width = 511;
  if (c.n > 0) {
    if (!GetSigned(c.Peek(), font) || font < 0 || font > 7) return Fail();
    c.Skip();
  }
  unsigned colour, background = kNoColour;
  // The order is fixed as font, colour, width, background. A colour can therefore be given only
  // after a font, and a width only after a colour.
  if (!GetColorArgument(colour, c, GetColorFG())) return Fail();
  if (c.n > 0) {
    if (!GetSigned(c.Peek(), width) || width < 0 || width > 511) return Fail();
    c.Skip();
  }
  if (!GetColorArgument(background, c, kNoColour) || c.n != 0) return Fail();
  // A value that is not a string is printed into a buffer that this function must free after
  // drawing. A string is used in place, so printed stays null and the free below does nothing.
  wchar_t *printed = text->Kind() == ZQObjString ? nullptr : text->print();
  const wchar_t *chars = printed != nullptr ? printed : text->Kind() == ZQObjString ? text->String()->Text() : L"";
  const unsigned size = unsigned(font == 0 ? CalcFontSizeIndex() : font);
  // The background flag is set only for a colour whose top byte is below 0xFF, so without that
  // argument only the characters are drawn.
  CTextOutFlags flags{long(width), LONG_MAX, kTextDrawOverflow | size | (background < kNoColour ? kTextBackground : 0u),
                      colour, background};
  long end;
  {
    CDetached detached(b);
    // The value TextOut returns is the result of the command, in place of the usual 1.
    end = b->TextOut(chars, x, y, flags, nullptr, nullptr);
  }
  free(printed);
  return TZQObj::NewReal(end);
}

TZQObj *CallFILLPOLY(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  if (Accelerated(args, n)) return Done();
  TArgCursor c{args, n};
  CCarriedPictures carried(args, n);
  bool unusable;
  Cbitmap *b = GetTheBitmap(c, &carried, false, &unusable);
  const TZQObj *points = c.Peek();
  if (b == nullptr || points == nullptr || points->Kind() != ZQObjList) return Fail();
  c.Skip();
  const long most = points->List()->Length();
  // Each point uses up at least one list item and fills two longs, so twice the item count is
  // enough: {1, 2, 3, 4} gives two points, while four complex numbers give four. The extra 2 keeps
  // the request above zero for an empty list.
  long *xy = static_cast<long *>(malloc(sizeof(long) * size_t(2 * most + 2)));
  if (xy == nullptr) return TZQObj::NewError(ERInsufisantMemory);
  TArgCursor pc{const_cast<const TZQObj **>(points->List()->Items()), most};
  long count = 0;
  // Every successful read advances the cursor, so the loop ends. Each way out from here on has to
  // free xy.
  while (pc.n > 0) {
    if (!GetPointArgument(xy[2 * count], xy[2 * count + 1], pc, PixelRow(row))) {
      free(xy);
      return Fail();
    }
    ++count;
  }
  unsigned colour;
  unsigned long transparency;
  bool ok = GetColorArgument(colour, c, GetColorFG());
  if (ok && c.n == 1) {
    ok = c.Peek()->GetInteger(&transparency, true);
    // The transparency replaces the top byte and is capped at 255: colour 0xFF0000 with 128
    // becomes 0x80FF0000.
    colour = (colour & 0xFFFFFF) | unsigned(transparency > 255 ? 255 : transparency) << 24;
    c.Skip();
  }
  if (!ok || c.n != 0) {
    free(xy);
    return Fail();
  }
  {
    CDetached detached(b);
    b->FillPoly(xy, count, colour);
  }
  free(xy);
  return Done();
}

TZQObj *CallTRIANGLE(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  if (Accelerated(args, n)) return Done();
  const bool px = PixelRow(row);
  TArgCursor c{args, n};
  CCarriedPictures carried(args, n);
  bool unusable;
  Cbitmap *b = GetTargetBeforeVertices(c, carried, &unusable);
  if (b == nullptr) return Fail();
  long long d = 255;
  // With nothing after the picture, or just one number, the command draws nothing and returns a
  // new depth buffer of the picture's size, filled with 255 or with that number clamped to a byte.
  if (c.n == 0 || (c.n == 1 && GetSigned(c.Peek(), d))) return NewDepthBuffer(b, (unsigned char)Clamped255(d));
  // This test has to come before the flat forms, because both may begin with a list.
  if (ThreeDimensional(c)) return Triangle3D(row, b, c);
  TVertex v[3];
  bool vertexForm = c.n >= 3;
  // Three lists in a row select the form in which each corner carries its own colour and depth.
  // Otherwise the corners are read as plain points, followed by shared arguments.
  for (int i = 0; i < 3 && vertexForm; ++i) vertexForm = c.Peek(i)->Kind() == ZQObjList;
  if (vertexForm) {
    for (int i = 0; i < 3; ++i) {
      if (!ReadVertexList(c.Peek(), px, v[i])) return Fail();
      c.Skip();
    }
  } else {
    for (TVertex &p : v) {
      if (!GetPointArgument(p.x, p.y, c, px)) return Fail();
      p.depth = 255;
    }
    // Only three numbers in a row are read as one colour for each corner. With a colour, an alpha
    // and then a depth string, the third is no number, so the single colour goes to all corners
    // and the alpha is left for the step below.
    if (c.n >= 3 && IsNumber(c.Peek()) && IsNumber(c.Peek(1)) && IsNumber(c.Peek(2))) {
      if (!GetColorArgument(v[0].colour, c, GetColorFG()) || !GetColorArgument(v[1].colour, c, v[0].colour) ||
          !GetColorArgument(v[2].colour, c, v[0].colour)) {
        return Fail();
      }
    } else {
      if (!GetColorArgument(v[0].colour, c, GetColorFG())) return Fail();
      v[1].colour = v[2].colour = v[0].colour;
    }
  }
  long long alpha;
  if (c.n > 0 && GetSigned(c.Peek(), alpha)) {
    // The alpha replaces the top byte of all three colours, even one set by a corner's own list:
    // 0x00FF00 with 128 becomes 0x8000FF00.
    for (TVertex &p : v) p.colour = (p.colour & 0xFFFFFF) | unsigned(Clamped255(alpha)) << 24;
    c.Skip();
  }
  unsigned char *depth = nullptr;
  if (c.n > 0) {
    depth = DepthBytes(c.Peek(), b);
    if (depth == nullptr) return Fail();
    c.Skip();
    // In the point form a depth buffer must be followed by three depths, one for each corner in
    // order. In the list form the corners already hold theirs, so anything after the buffer is
    // refused by the test below.
    if (!vertexForm) {
      for (TVertex &p : v) {
        long long z;
        if (!GetSigned(c.Peek(), z)) return Fail();
        p.depth = Clamped255(z);
        c.Skip();
      }
    }
  }
  if (c.n != 0) return Fail();
  CDetached detached(b);
  b->Triangle(v[0].x, v[0].y, v[1].x, v[1].y, v[2].x, v[2].y, v[0].colour, v[1].colour, v[2].colour, depth, v[0].depth,
              v[1].depth, v[2].depth);
  return Done();
}
