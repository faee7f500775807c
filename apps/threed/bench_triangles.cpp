#include "apps/threed/bench_triangles.h"

#include <algorithm>

#include "kit/core/app_clock.h"
#include "decimal/factorial.h"
#include "decimal/zq.h"
#include "ui/gfx/bitmap.h"

namespace {

// fRand of the seed times the scale, truncated; not a number and minus infinity give 0, plus
// infinity the scale.
template <class T>
T Drawn(unsigned long long &seed, long scale) {
  const zqreal r = zq::Mul(fRand(&seed), zq::FromLong(scale));
  if (zqIsNaN(&r) || r.kind == ZQKindNInf) return 0;
  if (r.kind == ZQKindPInf) return T(scale);
  return T(std::clamp<long>(zq::FloorToLong(r), 0, scale));
}

template <class T>
std::vector<T> Table(unsigned long long &seed, size_t size, long scale) {
  std::vector<T> t(size);
  for (T &v : t) v = Drawn<T>(seed, scale);
  return t;
}

// Red takes green, green takes blue, blue takes red; the transparency stays.
uint32_t Rotated(uint32_t c) {
  const uint32_t r = c >> 16 & 0xFF, g = c >> 8 & 0xFF, b = c & 0xFF;
  return (c & 0xFF000000u) | g << 16 | b << 8 | r;
}

}  // namespace

CBenchTriangles::CBenchTriangles(Cbitmap &t, CZedBuf &z, unsigned long long &seed) : target(t), zed(z) {
  xOffsets = Table<uint16_t>(seed, 81, 65535);
  yOffsets = Table<uint16_t>(seed, 211, 65535);
  reds = Table<uint8_t>(seed, 97, 255);
  greens = Table<uint8_t>(seed, 67, 255);
  blues = Table<uint8_t>(seed, 111, 255);
  // The window system's triangles index their depth buffer by the root's pixels.
  long rx = 0, ry = 0;
  const TBitmap *root = t.ParentCoordinates(&rx, &ry);
  depth8.resize(size_t(std::max(root->width, 0L)) * size_t(std::max(root->height, 0L)));
}

uint64_t CBenchTriangles::Bench(unsigned long shift, unsigned long f) {
  stopped = false;
  const bool converter = (f & kScanConvert) != 0, translucent = (f & kColourMode) == kTranslucent;
  const bool depthTest = (f & kDepth) != 0;
  const long W = target.width, H = target.height;
  if (W <= 0 || H <= 0) return 0;
  target.SetPixels(0, 0, W, H, translucent ? kBlue : 0);
  std::fill(depth8.begin(), depth8.end(), 0xFF);
  const bool zedWas = zed.Enabled();
  if (depthTest && zed.EnableFor(target))
    zed.SetToFarthest();
  else
    zed.Disable();
  unsigned char *depth = depthTest ? depth8.data() : nullptr;
  CScanConvert sc(target, zed);

  const long n = 1L << shift, rows = (H + n - 1) / n, cols = (W + n - 1) / n + 2;
  const int k = converter ? int(16 - shift - 8) : int(16 - shift);
  size_t ix = 0, iy = 0, ir = 0, ig = 0, ib = 0;
  unsigned rotation = 0;
  struct TPoint {
    long x, y;
    uint32_t colour;
  };
  const auto point = [&](long col, long row) {
    const long x = long((int64_t(col - 1) * 0x10000 + xOffsets[ix++ % xOffsets.size()]) >> k);
    const long y = long((int64_t(row) * 0x10000 + yOffsets[iy++ % yOffsets.size()]) >> k);
    uint32_t c = kYellow;
    if (!translucent) {
      c = uint32_t(reds[ir++ % reds.size()]) << 16 | uint32_t(greens[ig++ % greens.size()]) << 8 |
          blues[ib++ % blues.size()];
      for (unsigned r = 0; r < rotation; ++r) c = Rotated(c);
    }
    return TPoint{x, y, c};
  };
  const auto tri = [&](const TPoint &a, const TPoint &b, const TPoint &c) {
    if (converter)
      sc.Tri({a.x, a.y, 0, a.colour}, {b.x, b.y, 0, b.colour}, {c.x, c.y, 0, c.colour}, nullptr);
    else
      target.Triangle(a.x, a.y, b.x, b.y, c.x, c.y, a.colour, b.colour, c.colour, depth, 0, 0, 0);
  };

  const uint32_t before = AppClock.now();
  uint32_t start = before;
  while ((start = AppClock.now()) == before && !AppClock.onKeyDown()) {
  }
  uint64_t count = 0, recorded = 0;
  bool done = false;
  while (!done) {
    // The window system's depth test passes only nearer pixels, and every triangle lies at depth
    // 0: each pass starts on a cleared buffer, so that it draws the mesh again as the converter's
    // runs do (else only the first pass would show, one faint layer of the translucent yellow).
    if (depth) std::fill(depth8.begin(), depth8.end(), 0xFF);
    for (long row = 0; row < rows && !stopped; ++row) {
      TPoint top = point(0, row), bottom = point(0, row + 1);
      for (long col = 1; col < cols; ++col) {
        const TPoint nextTop = point(col, row), nextBottom = point(col, row + 1);
        tri(top, bottom, nextTop);
        tri(nextTop, bottom, nextBottom);
        top = nextTop;
        bottom = nextBottom;
        count += 2;
        if (!done && AppClock.now() - start >= kRunMs) {
          recorded = count;
          done = true;
        }
        if (AppClock.onKeyDown()) {
          stopped = true;
          break;
        }
      }
    }
    if (stopped) break;
    rotation = (rotation + 1) % 3;
  }
  if (zedWas && !depthTest) zed.EnableFor(target);
  if (!zedWas) zed.Disable();
  return stopped && !done ? count : recorded;
}
