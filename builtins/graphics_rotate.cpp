// ROTATE on pictures: a picture rotated in place, a rotated copy of one picture drawn into
// another, or a quadrilateral of one picture mapped onto a quadrilateral of another.
#include <cstdlib>

#include "builtins/graphics_internal.h"
#include "ui/gfx/shapes.h"
#include "ui/gfx/theme.h"

using namespace graphics;

namespace {

// The corners run top left, top right, bottom right, bottom left. Map pairs them by index, so each
// function that fills a quad must keep this order.
struct TQuad {
  long x[4], y[4];
};

// The corners of a w x h picture taken about its centre, rotated by (c, s) scaled by 65536, and
// moved to (cx, cy).
TQuad RotatedCorners(long w, long h, long long c, long long s, long cx, long cy) {
  // For a 40 x 20 picture and a quarter turn (c = 0, s = 65536), the top left corner (-20, -10)
  // moves to (10, -20) before the centre is added.
  const long left = -(w / 2), top = -(h / 2);
  const long xs[4] = {left, left + w, left + w, left};
  const long ys[4] = {top, top, top + h, top + h};
  TQuad q;
  for (int i = 0; i < 4; ++i) {
    q.x[i] = long((xs[i] * c - ys[i] * s) / 65536) + cx;
    q.y[i] = long((xs[i] * s + ys[i] * c) / 65536) + cy;
  }
  return q;
}

// The first quad lies in the destination d, the second in the source s.
void Map(Cbitmap *d, const Cbitmap *s, const TQuad &p, const TQuad &q) {
  d->map(s, p.x[0], p.y[0], p.x[1], p.y[1], p.x[2], p.y[2], p.x[3], p.y[3], q.x[0], q.y[0], q.x[1], q.y[1], q.x[2],
         q.y[2], q.x[3], q.y[3]);
}

// These corners are pixels inside the picture, hence the width and height less one.
TQuad Corners(const Cbitmap *b) { return {{0, b->width - 1, b->width - 1, 0}, {0, 0, b->height - 1, b->height - 1}}; }

TZQObj *MapForm(Cbitmap *d, Cbitmap *s, TArgCursor &c) {
  TQuad p, q = Corners(s);
  for (int i = 0; i < 4; ++i) {
    if (!GetPointArgument(p.x[i], p.y[i], c, true)) return Fail();
  }
  // The destination needs all four corners, but source corners are optional: those given replace
  // the defaults from the top left onwards.
  for (int i = 0; i < 4 && c.n > 0; ++i) {
    if (!GetPointArgument(q.x[i], q.y[i], c, true)) return Fail();
  }
  if (c.n != 0) return Fail();
  CDetached a(d), b(s);
  Map(d, s, p, q);
  return Done();
}

TZQObj *InPlace(Cbitmap *d, long long c, long long s, TArgCursor &cursor) {
  unsigned colour;
  if (d == GraphicsBitmap(0) || !GetColorArgument(colour, cursor, GetColorBG()) || cursor.n != 0) return Fail();
  const long long w = d->width, h = d->height;
  // This is the box around the rotated picture. A 40 x 20 picture becomes 20 x 40 after a quarter
  // turn and 42 x 42 after an eighth, where both factors are about 46341.
  const long long nw = (llabs(w * c) + llabs(h * s)) / 65536, nh = (llabs(w * s) + llabs(h * c)) / 65536;
  if (const Errors e = CheckPictureSize(nw, nh); e != ERNone) return TZQObj::NewError(e);
  Cbitmap *rotated = new Cbitmap(nullptr, 0, 0, long(nw), long(nh));
  if (nw > 0 && nh > 0 && rotated->pixels == nullptr) {
    delete rotated;
    return TZQObj::NewError(ERInsufisantMemory);
  }
  // The rotated picture does not cover the whole box at most angles, so the colour shows in the
  // corners.
  rotated->Rect(0, 0, long(nw), long(nh), colour, colour);
  Map(rotated, d, RotatedCorners(long(w), long(h), c, s, long(nw / 2), long(nh / 2)), Corners(d));
  // The result is complete in its own bitmap before d is resized, because the mapping reads d's
  // old pixels.
  if (!d->ResizeFrameBuffer(long(nw), long(nh))) {
    delete rotated;
    return TZQObj::NewError(ERInsufisantMemory);
  }
  d->Blit(0, 0, long(nw), long(nh), rotated, 0, 0, long(nw), long(nh), kNoColour, 1, 0);
  delete rotated;
  return Done();
}

}  // namespace

TZQObj *RotateGraphic(const TZQObj **args, long n) {
  if (Accelerated(args, n)) return Done();
  TArgCursor c{args, n};
  bool unusable;
  Cbitmap *d = GetTheBitmap(c, nullptr, false, &unusable);
  if (d == nullptr) return Fail();
  Cbitmap *s = GetTheBitmap(c, nullptr, true, &unusable);
  if (s != nullptr) return MapForm(d, s, c);
  long a;
  if (!GetAngleArgument(a, c, 0)) return Fail();
  // The cosine is the sine a quarter turn (1024) further on, and the mask wraps the angle: for a =
  // 3500 the index is 4524 & 4095 = 428.
  const long long cosine = Sin4096((a + 1024) & 4095), sine = Sin4096(a & 4095);
  const TZQObj *next = c.Peek();
  // After the angle, either nothing or one argument that is not a picture name selects rotation in
  // place, and that argument is the background colour.
  if (next == nullptr || (c.n == 1 && !IsGraphicName(next))) return InPlace(d, cosine, sine, c);
  // Here r is the picture that is read and d the one drawn into; the screen is the source when
  // none is named.
  Cbitmap *r = GetTheBitmap(c, nullptr, true, &unusable);
  if (r == nullptr) r = GraphicsBitmap(0);
  if (r == nullptr) return Fail();
  long cx = d->width / 2, cy = d->height / 2;
  if (c.n > 0 && (!GetPointArgument(cx, cy, c, true) || c.n != 0)) return Fail();
  CDetached a1(d), a2(r);
  Map(d, r, RotatedCorners(r->width, r->height, cosine, sine, cx, cy), Corners(r));
  return Done();
}
