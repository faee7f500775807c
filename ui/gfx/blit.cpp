// Image drawing: clipped blits 1:1 or stretched, fitted blits and the raw copies.
#include <cstring>

#include "ui/gfx/blend.h"
#include "ui/gfx/clip_each.h"
#include "ui/gfx/tile_blit.h"

namespace {

enum { kCopyAll = 0, kSkipTransparent = 1 };

long Max(long a, long b) { return a > b ? a : b; }
long Min(long a, long b) { return a < b ? a : b; }

// The root record whose buffer holds a bitmap's pixels, and the bitmap's offset in it.
TBitmap const* SourceRoot(TBitmap const* b, long* dx, long* dy) {
  *dx = *dy = 0;
  while (b->parent) {
    *dx += b->x;
    *dy += b->y;
    b = b->parent;
  }
  return b;
}

// What the painters of one Blit call share.
struct BlitRecord {
  long x0, y0;                    // destination origin, root coordinates
  TBitmap const* src;             // the source's root
  long sx, sy;                    // source origin in the source root
  long left, top, right, bottom;  // the source bitmap's pixels in the source root, inclusive
  long stepX, stepY;              // stretched: 1/2048 source pixel per destination pixel
  unsigned key;
  long mode, t;
};

// A source pixel is skipped in mode 1 when transparent or equal to a real key colour.
bool Skipped(BlitRecord const& r, unsigned s) {
  return r.mode == kSkipTransparent && (s > kLastColor || (r.key <= kLastColor && s == r.key));
}

void PaintOneToOne(BlitRecord const& r, long x0, long y0, long x1, long y1, Cbitmap* root) {
  if (!root->pixels || !r.src->pixels) return;
  // Keep to the destination pixels whose source lies inside the source bitmap.
  x0 = Max(x0, r.x0 + r.left - r.sx);
  x1 = Min(x1, r.x0 + r.right - r.sx);
  y0 = Max(y0, r.y0 + r.top - r.sy);
  y1 = Min(y1, r.y0 + r.bottom - r.sy);
  for (long y = y0; y <= y1; ++y) {
    if (x1 < x0) return;
    unsigned* d = root->pixels + y * root->width;
    unsigned const* s = r.src->pixels + (r.sy + y - r.y0) * r.src->width + r.sx + (x0 - r.x0);
    if (r.mode == kCopyAll && r.t == 0) {
      std::memmove(d + x0, s, (x1 - x0 + 1) * sizeof(unsigned));
      continue;
    }
    if (r.mode == kSkipTransparent && r.key > kLastColor) {
      // The common case (an image over what is there, no key colour, faded or not): a transparent
      // pixel leaves the old one, which is written back as it was, so that the row is one
      // branch-free loop the compiler can vectorise.
      unsigned* to = d + x0;
      const unsigned t = static_cast<unsigned>(r.t);
      const long count = x1 - x0 + 1;
      if (t == 0)
        for (long n = 0; n < count; ++n) to[n] = s[n] <= kLastColor ? s[n] : to[n];
      else
        for (long n = 0; n < count; ++n) to[n] = s[n] <= kLastColor ? Fade(s[n], to[n], t) : to[n];
      continue;
    }
    for (long x = x0; x <= x1; ++x) {
      unsigned p = s[x - x0];
      if (Skipped(r, p)) continue;
      if (r.mode != kCopyAll && r.mode != kSkipTransparent && p > kLastColor) p = r.key;
      d[x] = r.t == 0 ? p : Fade(p, d[x], static_cast<unsigned>(r.t));
    }
  }
}

void PaintStretched(BlitRecord const& r, long x0, long y0, long x1, long y1, Cbitmap* root) {
  if (!root->pixels) return;
  for (long y = y0; y <= y1; ++y) {
    long row = Max(r.top, Min(r.sy + (((y - r.y0) * r.stepY + r.stepY / 2) >> 11), r.bottom));
    unsigned* d = root->pixels + y * root->width;
    for (long x = x0; x <= x1; ++x) {
      long col = Max(r.left, Min(r.sx + (((x - r.x0) * r.stepX + r.stepX / 2) >> 11), r.right));
      unsigned p = r.src->pixels ? r.src->LowLevelGetPixel(col, row) : kTransparent;
      if (Skipped(r, p)) continue;
      if (r.mode != kCopyAll && r.mode != kSkipTransparent && p > kLastColor) {
        if (r.key > kLastColor) continue;
        p = r.key;
      }
      if (r.t > 0)
        d[x] = Fade(p, d[x], static_cast<unsigned>(r.t));
      else
        DrawPixel(d[x], p);
    }
  }
}

// Cuts a source extent that reaches past the source's edge; false when nothing is left.
bool CutToSource(long size, long start, long& w, long& sw) {
  long avail = size - start;
  if (sw > avail) {
    if (avail < 0) return false;
    w = w == sw ? avail : w * avail / sw;
    sw = avail;
  }
  return w > 0 && sw > 0;
}

// Carries the rectangle (x, y, w, h) of b up to b's root, cutting it to every level's bounds
// and moving the other side's start (ox, oy) with every cut at the left or top.
Cbitmap* CarryUp(Cbitmap* b, long& x, long& y, long& w, long& h, long& ox, long& oy) {
  for (;;) {
    if (x < 0) w += x, ox -= x, x = 0;
    if (y < 0) h += y, oy -= y, y = 0;
    w = Min(w, b->width - x);
    h = Min(h, b->height - y);
    if (!b->parent) return b;
    x += b->x;
    y += b->y;
    b = b->parent;
  }
}

// A blit's record with its key colour, mode and transparency (a negative one is none), its
// destination start at (px, py) of the bitmap, still to be carried to the root.
BlitRecord RecordAt(long px, long py, unsigned key, long mode, long transparency) {
  BlitRecord r{};
  r.key = key;
  r.mode = mode;
  r.t = transparency < 0 ? 0 : transparency;
  r.x0 = px;
  r.y0 = py;
  return r;
}

}  // namespace

void Cbitmap::Blit(long px, long py, long w, long h, TBitmap const* source, long sx, long sy, long sw, long sh,
                   unsigned key, long mode, long transparency) {
  if (!source || transparency >= 255) return;
  if (!CutToSource(source->width, sx, w, sw) || !CutToSource(source->height, sy, h, sh)) return;
  BlitRecord r = RecordAt(px, py, key, mode, transparency);
  ParentCoordinates(&r.x0, &r.y0);
  long ox, oy;
  r.src = SourceRoot(source, &ox, &oy);
  r.sx = sx + ox;
  r.sy = sy + oy;
  r.left = Max(ox, 0);
  r.top = Max(oy, 0);
  r.right = Min(ox + source->width, r.src->width) - 1;
  r.bottom = Min(oy + source->height, r.src->height) - 1;
  if (r.right < r.left || r.bottom < r.top) return;
  bool stretched = w != sw || h != sh || (r.src->formatFlags & 1);
  if (stretched) {
    r.stepX = sw * 2048 / w;
    r.stepY = sh * 2048 / h;
    ClipEach(this, px, py, px + w - 1, py + h - 1,
             [&r](long x0, long y0, long x1, long y1, Cbitmap* root) { PaintStretched(r, x0, y0, x1, y1, root); });
  } else {
    ClipEach(this, px, py, px + w - 1, py + h - 1,
             [&r](long x0, long y0, long x1, long y1, Cbitmap* root) { PaintOneToOne(r, x0, y0, x1, y1, root); });
  }
}

void TileBlit(Cbitmap& b, long px, long py, long w, long h, TBitmap const* tile, unsigned key, long mode,
              long transparency) {
  if (!tile || transparency >= 255 || tile->width <= 0 || tile->height <= 0) return;
  const long tileWidth = tile->width;
  h = Min(h, tile->height);
  if (w <= 0 || h <= 0) return;
  BlitRecord r = RecordAt(px, py, key, mode, transparency);
  b.ParentCoordinates(&r.x0, &r.y0);
  long ox, oy;
  r.src = SourceRoot(tile, &ox, &oy);
  r.sx = ox;
  r.sy = oy;
  r.left = Max(ox, 0);
  r.top = Max(oy, 0);
  r.right = Min(ox + tile->width, r.src->width) - 1;
  r.bottom = Min(oy + tile->height, r.src->height) - 1;
  if (r.right < r.left || r.bottom < r.top) return;
  // A 16-bit source goes through the stretching painter, at one source pixel a pixel, as in Blit.
  const bool stretched = (r.src->formatFlags & 1) != 0;
  r.stepX = r.stepY = 2048;
  const long originX = r.x0;
  ClipEach(&b, px, py, px + w - 1, py + h - 1, [&](long x0, long y0, long x1, long y1, Cbitmap* root) {
    // The tiles that meet the piece, from the first one.
    for (long at = originX + Max(0, (x0 - originX) / tileWidth) * tileWidth; at <= x1; at += tileWidth) {
      r.x0 = at;
      const long from = Max(x0, at), to = Min(x1, Min(at + tileWidth, originX + w) - 1);
      if (stretched)
        PaintStretched(r, from, y0, to, y1, root);
      else
        PaintOneToOne(r, from, y0, to, y1, root);
    }
  });
}

void Cbitmap::BlitIn2(long& left, long& right, long& top, long& bottom, TBitmap const* image) {
  if (!image || image->width <= 0 || image->height <= 0) return;
  long boxW = right - left, boxH = bottom - top;
  long w = image->width, h = image->height;
  if (w > boxW) {
    h = h * boxW / w;
    w = boxW;
  }
  if (h > boxH && h > 0) {
    w = w * boxH / h;
    h = boxH;
  }
  left = (left + right - w) / 2;
  top = (top + bottom - h) / 2;
  right = left + w;
  bottom = top + h;
  Blit(left, top, w, h, image, 0, 0, image->width, image->height, kTransparent, kSkipTransparent, 0);
}

void TBitmap::LowLevelBlit(unsigned* buffer, long x, long y, long bufferWidth, long bufferHeight, TBitmap const* source,
                           long sx, long sy, long sw, long sh) {
  if (!buffer || !source || !source->pixels || source->parent) return;
  // Cut the source rectangle to the source, then its placement to the buffer.
  if (sx < 0) sw += sx, x -= sx, sx = 0;
  if (sy < 0) sh += sy, y -= sy, sy = 0;
  sw = Min(sw, source->width - sx);
  sh = Min(sh, source->height - sy);
  if (x < 0) sw += x, sx -= x, x = 0;
  if (y < 0) sh += y, sy -= y, y = 0;
  sw = Min(sw, bufferWidth - x);
  sh = Min(sh, bufferHeight - y);
  for (long row = 0; row < sh; ++row)
    for (long col = 0; col < sw; ++col) {
      unsigned p = source->LowLevelGetPixel(sx + col, sy + row);
      if (p <= kLastColor) buffer[(y + row) * bufferWidth + x + col] = p;
    }
}

void Cbitmap::UUBlit(long px, long py, long w, long h, Cbitmap* source, long sx, long sy) {
  if (!source) return;
  Cbitmap* dstRoot = CarryUp(this, px, py, w, h, sx, sy);
  Cbitmap* srcRoot = CarryUp(source, sx, sy, w, h, px, py);
  // The cuts on the source side may have moved the destination start past its root's edge.
  w = Min(w, dstRoot->width - px);
  h = Min(h, dstRoot->height - py);
  if (w <= 0 || h <= 0 || !dstRoot->pixels || !srcRoot->pixels) return;
  if ((dstRoot->formatFlags | srcRoot->formatFlags) & 1) return;
  bool upward = dstRoot == srcRoot && py > sy;
  for (long i = 0; i < h; ++i) {
    long row = upward ? h - 1 - i : i;
    std::memmove(dstRoot->pixels + (py + row) * dstRoot->width + px, srcRoot->pixels + (sy + row) * srcRoot->width + sx,
                 w * sizeof(unsigned));
  }
}

void Cbitmap::UHScroll(long columns) {
  if (columns == 0 || columns >= width || columns <= -width) return;
  Cbitmap* root;
  Pix d = FBDelta(&root);
  root->LowLevelUScroll(d.x, d.y, width, height, columns, 0);
}

void Cbitmap::UVScroll(long rows) {
  if (rows == 0 || rows >= height || rows <= -height) return;
  Cbitmap* root;
  Pix d = FBDelta(&root);
  root->LowLevelUScroll(d.x, d.y, width, height, 0, rows);
}
