// Resampling: bilinear stretching of whole pictures, bilinear scaling with a colour mixed in, and
// texture mapping of a picture onto a quadrilateral.
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <new>

#include "ui/gfx/blend.h"
#include "ui/gfx/texture.h"

namespace {

// Coordinates beyond this magnitude belong to no picture; such calls draw nothing.
constexpr long kCoordLimit = 1L << 30;

long Max(long a, long b) { return a > b ? a : b; }
long Min(long a, long b) { return a < b ? a : b; }

// The shared kernel: resamples a w x h picture read through get(column, row) into a
// nw x nh buffer, in 8.8 fixed point, every channel and the transparency byte mixed.
template <class Get>
void StretchKernel(Get get, long w, long h, unsigned* out, long nw, long nh) {
  long stepX = (w * 256 - 256) / nw, stepY = (h * 256 - 256) / nh;
  for (long i = 0; i < nh; ++i) {
    long fy = i * stepY, r = fy / 256, e = fy % 256;
    for (long j = 0; j < nw; ++j) {
      long fx = j * stepX, c = fx / 256, f = fx % 256;
      unsigned p00 = get(c, r), p01 = get(c + 1, r), p10 = get(c, r + 1), p11 = get(c + 1, r + 1);
      unsigned result = 0;
      for (int shift = 0; shift <= 24; shift += 8) {
        unsigned long top = Channel(p00, shift) * (256 - f) + Channel(p01, shift) * f;
        unsigned long bottom = Channel(p10, shift) * (256 - f) + Channel(p11, shift) * f;
        unsigned long v = (top * (256 - e) + bottom * e) / 65536;
        result |= static_cast<unsigned>(v > 255 ? 255 : v) << shift;
      }
      out[i * nw + j] = result;
    }
  }
}

// Pixel count of a w x h picture, or 0 when empty or too large to allocate.
long Area(long w, long h) {
  if (w <= 0 || h <= 0 || w > INT64_MAX / 4 / h) return 0;
  return w * h;
}

// Cuts the destination span [at, at + extent) to [0, limit) and the source span (start, size)
// by the share of the destination extent cut off on each side; false when nothing is left.
bool CutSpan(long& at, long& extent, long& start, long& size, long limit) {
  if (extent <= 0 || size <= 0) return false;
  if (at < 0) {
    long d = -at * size / extent;
    start += d;
    size -= d;
    extent += at;
    at = 0;
  }
  if (extent > 0 && at + extent > limit) {
    size -= (at + extent - limit) * size / extent;
    extent = limit - at;
  }
  return extent > 0 && size > 0;
}

}  // namespace

template <class T>
T* ImageStretch(T const* pixels, long width, long height, long newWidth, long newHeight) {
  long area = Area(newWidth, newHeight);
  if (!pixels || width < 2 || height < 2 || area == 0) return nullptr;
  auto* out = static_cast<T*>(std::malloc(area * sizeof(T)));
  if (!out) return nullptr;
  StretchKernel([&](long c, long r) { return pixels[r * width + c]; }, width, height, out, newWidth, newHeight);
  return out;
}

template unsigned int* ImageStretch<unsigned int>(unsigned int const*, long, long, long, long);

Cbitmap* Cbitmap::stretch(long w, long h) {
  if (!pixels || width < 2 || height < 2 || Area(w, h) == 0) return nullptr;
  auto* result = new (std::nothrow) Cbitmap(nullptr, 0, 0, w, h);
  if (!result) return nullptr;
  if (!result->pixels) {
    delete result;
    return nullptr;
  }
  return stretchOn(result);
}

Cbitmap* Cbitmap::stretchOn(Cbitmap* destination) {
  if (!destination || !destination->pixels || !pixels || width < 2 || height < 2 || (destination->formatFlags & 1))
    return destination;
  StretchKernel([this](long c, long r) { return LowLevelGetPixel(c, r); }, width, height, destination->pixels,
                destination->width, destination->height);
  return destination;
}

void Cbitmap::bilinearStretch(long x, long y, long w, long h, Cbitmap* source, long sx, long sy, long sw, long sh,
                              long weight, unsigned colour) {
  if (parent || !pixels || !source || !source->pixels || w <= 0 || h <= 0) return;
  for (long v : {x, y, w, h, sx, sy, sw, sh})
    if (v > kCoordLimit || v < -kCoordLimit) return;
  sx *= 128, sy *= 128, sw *= 128, sh *= 128;
  // Cut the destination to the bitmap and the source by the same share of its extent.
  if (!CutSpan(x, w, sx, sw, width) || !CutSpan(y, h, sy, sh, height)) return;
  long k = weight < 0 ? 64 : weight < 256 ? (256 - weight) / 4 : 0;
  long stepX = (sw - 128) / w, stepY = (sh - 128) / h;
  auto get = [source](long c, long r) {
    c = Max(0, Min(c, source->width - 1));
    r = Max(0, Min(r, source->height - 1));
    return source->LowLevelGetPixel(c, r);
  };
  for (long i = 0; i < h; ++i) {
    long py = sy + i * stepY, r = py >> 7, b = py & 127;
    for (long j = 0; j < w; ++j) {
      long px = sx + j * stepX, c = px >> 7, a = px & 127;
      unsigned p00 = get(c, r), p01 = get(c + 1, r), p10 = get(c, r + 1), p11 = get(c + 1, r + 1);
      unsigned result = 0;
      for (int shift = 0; shift <= 24; shift += 8) {
        long sum = Channel(p00, shift) * (128 - a) * (128 - b) + Channel(p01, shift) * a * (128 - b) +
                   Channel(p10, shift) * (128 - a) * b + Channel(p11, shift) * a * b;
        long v = (Channel(colour, shift) * (64 - k) * 16384 + k * sum) >> 20;
        result |= static_cast<unsigned>(v > 255 ? 255 : v) << shift;
      }
      pixels[(y + i) * width + x + j] = result;
    }
  }
}

namespace {

using Wide = __int128;

// The affine map of one triangle from destination pixels to one source coordinate:
// value = (A x + B y + C) / D, truncated toward zero.
struct Affine {
  Wide a, b, c, d;
  Affine(long const* x, long const* y, long const* s) {
    d = Wide(x[1] - x[0]) * (y[2] - y[0]) - Wide(x[2] - x[0]) * (y[1] - y[0]);
    a = Wide(s[1] - s[0]) * (y[2] - y[0]) - Wide(s[2] - s[0]) * (y[1] - y[0]);
    b = Wide(x[1] - x[0]) * (s[2] - s[0]) - Wide(x[2] - x[0]) * (s[1] - s[0]);
    c = Wide(s[0]) * d - a * x[0] - b * y[0];
  }
  long At(long px, long py) const { return static_cast<long>((a * px + b * py + c) / d); }
};

// Whether the point lies inside the triangle or on its edges: its three edge functions agree.
bool Inside(long const* x, long const* y, long px, long py) {
  Wide e[3];
  for (int i = 0; i < 3; ++i) {
    int j = (i + 1) % 3;
    e[i] = Wide(x[j] - x[i]) * (py - y[i]) - Wide(y[j] - y[i]) * (px - x[i]);
  }
  auto agree = [](Wide p, Wide q) { return (p >= 0 && q >= 0) || (p <= 0 && q <= 0); };
  return agree(e[0], e[1]) && agree(e[1], e[2]) && agree(e[0], e[2]);
}

}  // namespace

void Cbitmap::map(Cbitmap const* source, long x0, long y0, long x1, long y1, long x2, long y2, long x3, long y3,
                  long s0, long t0, long s1, long t1, long s2, long t2, long s3, long t3) {
  if (parent || !pixels || !source || !source->pixels) return;
  long const qx[4] = {x0, x1, x2, x3}, qy[4] = {y0, y1, y2, y3};
  long const qs[4] = {s0, s1, s2, s3}, qt[4] = {t0, t1, t2, t3};
  for (int i = 0; i < 4; ++i)
    for (long v : {qx[i], qy[i], qs[i], qt[i]})
      if (v > kCoordLimit || v < -kCoordLimit) return;
  // The two triangles 0-1-2 and 0-2-3.
  long const tx[2][3] = {{x0, x1, x2}, {x0, x2, x3}}, ty[2][3] = {{y0, y1, y2}, {y0, y2, y3}};
  long const ts[2][3] = {{s0, s1, s2}, {s0, s2, s3}}, tt[2][3] = {{t0, t1, t2}, {t0, t2, t3}};
  Affine const col[2] = {Affine(tx[0], ty[0], ts[0]), Affine(tx[1], ty[1], ts[1])};
  Affine const row[2] = {Affine(tx[0], ty[0], tt[0]), Affine(tx[1], ty[1], tt[1])};
  long minX = qx[0], maxX = qx[0], minY = qy[0], maxY = qy[0];
  for (int i = 1; i < 4; ++i) {
    minX = Min(minX, qx[i]), maxX = Max(maxX, qx[i]);
    minY = Min(minY, qy[i]), maxY = Max(maxY, qy[i]);
  }
  for (long py = Max(minY, 0); py <= Min(maxY, height - 1); ++py)
    for (long px = Max(minX, 0); px < Min(maxX, width); ++px) {
      int which = -1;
      for (int tri = 0; tri < 2 && which < 0; ++tri)
        if (col[tri].d != 0 && Inside(tx[tri], ty[tri], px, py)) which = tri;
      if (which < 0) continue;
      long sc = col[which].At(px, py), sr = row[which].At(px, py);
      if (sc < 0 || sr < 0 || sc >= source->width || sr >= source->height) continue;
      unsigned p = source->LowLevelGetPixel(sc, sr);
      if (p <= kLastColor) DrawPixel(pixels[py * width + px], p);
    }
}
