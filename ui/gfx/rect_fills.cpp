// Framed and solid rectangles and the per-pixel rectangle operations, all clipped.
#include "ui/gfx/blend.h"
#include "ui/gfx/clip_each.h"
#include "ui/gfx/fill.h"

namespace {

// Calls f(pixel, X, Y) for every visible pixel of the rectangle, X and Y in root coordinates.
template <class F>
void ForEachPixel(Cbitmap* b, long x, long y, long w, long h, F f) {
  if (w < 1 || h < 1) return;
  ClipEach(b, x, y, x + w - 1, y + h - 1, [&](long x0, long y0, long x1, long y1, Cbitmap* root) {
    if (!root->pixels) return;
    for (long py = y0; py <= y1; ++py) {
      unsigned* row = root->pixels + py * root->width;
      for (long px = x0; px <= x1; ++px) f(row[px], px, py);
    }
  });
}

}  // namespace

void Cbitmap::Rect(long px, long py, long w, long h, unsigned border, unsigned fill) {
  if (w < 1 || h < 1) return;
  if (border == fill) {
    FillClipped(this, px, py, px + w - 1, py + h - 1, fill);
    return;
  }
  long right = px + w - 1, bottom = py + h - 1;
  Line(px, py, 0, right, py, 0, border, border, nullptr);
  if (h > 1) Line(px, bottom, 0, right, bottom, 0, border, border, nullptr);
  if (h > 2) {
    Line(px, py + 1, 0, px, bottom - 1, 0, border, border, nullptr);
    if (w > 1) Line(right, py + 1, 0, right, bottom - 1, 0, border, border, nullptr);
    if (w > 2) FillClipped(this, px + 1, py + 1, right - 1, bottom - 1, fill);
  }
}

void Cbitmap::SetPixels(long px, long py, long w, long h, unsigned colour) {
  ForEachPixel(this, px, py, w, h, [colour](unsigned& p, long, long) { p = colour; });
}

void Cbitmap::SetOthers(long px, long py, long w, long h, unsigned keep, unsigned colour) {
  ForEachPixel(this, px, py, w, h, [=](unsigned& p, long, long) {
    if (p != keep) p = colour;
  });
}

void Cbitmap::Invert(long px, long py, long w, long h) {
  ForEachPixel(this, px, py, w, h, [](unsigned& p, long, long) { p ^= 0x00FFFFFFu; });
}

void Cbitmap::ToGrayScale(long px, long py, long w, long h) {
  ForEachPixel(this, px, py, w, h, [](unsigned& p, long, long) {
    unsigned a = p >> 24;
    if (a == 0xFF) {
      p = kTransparent;
      return;
    }
    unsigned g = (76 * Channel(p, 16) + 150 * Channel(p, 8) + 29 * Channel(p, 0)) >> 8;
    p = a << 24 | g * 0x010101u;
  });
}

void Cbitmap::Checkerboard(long px, long py, long w, long h, unsigned first, unsigned second) {
  ForEachPixel(this, px, py, w, h, [=](unsigned& p, long rx, long ry) { p = ((rx + ry) & 1) ? second : first; });
}
