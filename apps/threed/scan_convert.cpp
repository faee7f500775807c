/*
 * Fills triangles and paints sprites into the rectangles of a bitmap that are visible.
 * Construction gathers those rectangles once, and drawing walks them in list order, because a
 * later rectangle's origin is only a shift from the one before. A triangle is sorted by y, then
 * clipped, set up and filled row by row for each rectangle in turn, with the chosen colour path
 * and its planes held in members between set-up and the colouring of pixels. Triangles test and
 * write depth entries, while sprites at most read them.
 */
#include "apps/threed/scan_convert.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "ui/gfx/bitmap.h"
#include "ui/gfx/texture.h"

namespace {

constexpr int64_t kOne = 256;  // one pixel in 24.8
constexpr int64_t kUnit24 = int64_t(1) << 24;
constexpr int64_t kRecip = int64_t(1) << 31;

// Division rounding down (the divisor positive).
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The x of the edge from a to b at height Y (ya < b.y), rounded down.
int64_t EdgeX(const CScanConvert::CVert &a, const CScanConvert::CVert &b, int64_t Y) {
  // Plain division would round -1 / 256 to 0, while FloorDiv gives -1, which matters for edges
  // that run left. The divisor is above 0 because RenderTri takes the upper edge only for p0.y < Y
  // <= p1.y and the lower one only for p1.y < Y <= p2.y.
  return a.x + FloorDiv((Y - a.y) * (b.x - a.x), b.y - a.y);
}

// x and depth of the edge from a to b at height Y, as the depth interpolation takes them.
struct TEnd {
  int64_t x, z;
};
TEnd EndAt(const CScanConvert::CVert &a, const CScanConvert::CVert &b, int64_t Y) {
  const int64_t dy = b.y - a.y;
  if (dy == 0) return {a.x, a.depth};
  return {a.x + (Y - a.y) * (b.x - a.x) / dy, a.depth + (Y - a.y) * (b.depth - a.depth) / dy};
}

struct TClipBundle {
  std::vector<CScanConvert::TFramebufferWindow> &windows;
  Pix delta;
  CZedBuf &zed;
  bool depth;  // the buffer is enabled for the target's size
};

// Called by Cbitmap::Clip with one rectangle in the pixels of root, bounds inclusive, hence the +
// 1 in the sizes. Subtracting delta gives the corner in the target's coordinates, which also index
// the depth buffer.
void SetDests(long x0, long y0, long x1, long y1, void *context, Cbitmap *root) {
  auto &b = *static_cast<TClipBundle *>(context);
  if (!root || !root->pixels || x1 < x0 || y1 < y0) return;
  CScanConvert::TFramebufferWindow w{};
  w.pixels = root->pixels + y0 * root->width + x0;
  w.pixelStride = root->width;
  w.originX = x0 - b.delta.x;
  w.originY = y0 - b.delta.y;
  if (b.depth) {
    w.depth = b.zed.Entries() + w.originY * b.zed.Width() + w.originX;
    w.depthStride = b.zed.Width();
  }
  w.width = int64_t(x1 - x0 + 1) * kOne;
  w.height = int64_t(y1 - y0 + 1) * kOne;
  b.windows.push_back(w);
}

}  // namespace

CScanConvert::CScanConvert(Cbitmap &target, CZedBuf &zed) {
  if (target.width <= 0 || target.height <= 0) return;
  const bool depth = zed.Enabled() && zed.Width() == target.width && zed.Height() == target.height;
  TClipBundle bundle{windows, target.FBDelta(nullptr), zed, depth};
  target.Clip(0, 0, target.width - 1, target.height - 1, &bundle, SetDests, Cbitmap::OwnChildren);
  // Each later window carries the coordinates of the one before it.
  for (size_t i = windows.size(); i-- > 1;) {
    // The loop runs downward so that windows[i - 1] still holds its absolute corner when read.
    // With corners at x 0 and 40 the second window gets (0 - 40) * 256 = -10240, which carries
    // pixel 50 to pixel 10.
    windows[i].originX = (windows[i - 1].originX - windows[i].originX) * kOne;
    windows[i].originY = (windows[i - 1].originY - windows[i].originY) * kOne;
  }
}

// Bits 22 and 23 tell the ranges apart: 300 is stored as 9830400, where they read 2, so it gives
// 255, and -1 sets both and gives 0. Values below -128 or from 384 up wrap into the wrong range.
uint32_t CScanConvert::AttrByte(int64_t v) {
  const uint32_t w = uint32_t(v);
  switch ((w >> 22) & 3) {
    case 2:
      return 255;
    case 3:
      return 0;
    default:
      return (w >> 15) & 0xFF;
  }
}

uint32_t CScanConvert::ShadeFactor(int64_t v) {
  const uint32_t w = uint32_t(v);
  switch (w >> 30) {
    case 2:
      return 0xFFFF;
    case 3:
      return 0;
    default:
      return (w >> 15) & 0xFFFF;
  }
}

void CScanConvert::Sort(CParams &q) {
  if (q.p[1].y < q.p[0].y) std::swap(q.p[0], q.p[1]);
  if (q.p[2].y < q.p[0].y) std::swap(q.p[0], q.p[2]);
  if (q.p[2].y < q.p[1].y) std::swap(q.p[1], q.p[2]);
}

void CScanConvert::Tri(const CVert &a, const CVert &b, const CVert &c, const uint32_t *tex) {
  if (windows.empty()) return;
  CParams q{{a, b, c}, false, 0, 0, 0, 0, 0, 0};
  Sort(q);
  const CVert &p0 = q.p[0], &p1 = q.p[1], &p2 = q.p[2];
  // Twice the signed area, positive when the middle vertex lies left of the long edge. Zero means
  // the vertices are in line, which also rules out a triangle of no height, so p2.y > p0.y from
  // here on.
  const int64_t k = (p1.x - p0.x) * (p0.y - p2.y) + (p2.x - p0.x) * (p1.y - p0.y);
  if (k == 0) return;
  q.middleLeft = k > 0;
  texture = tex;
  for (size_t i = 0; i < windows.size(); ++i) {
    current = &windows[i];
    if (i > 0)
      for (CVert &v : q.p) {
        // The shifts add up in q, so no rectangle may be skipped here, even one the triangle
        // misses: the next origin counts from this one.
        v.x += current->originX;
        v.y += current->originY;
      }
    RenderTri(q);
  }
}

void CScanConvert::SetupTriangle(CParams &q) {
  const CVert &p0 = q.p[0], &p1 = q.p[1], &p2 = q.p[2];
  const int64_t D = kRecip / (p2.y - p0.y);
  q.D8 = (D + 128) >> 8;
  // t and s are the weights of p0 and p2 where the long edge passes the height of p1, in 2^-24.
  // With y at 0, 256 and 1024, D / 128 is 16384, so t is 768 * 16384, three quarters, and s is one
  // quarter.
  q.t = std::min((p2.y - p1.y) * (D / 128), kUnit24);
  q.s = kUnit24 - q.t;
  const int64_t xl = p0.x + (p2.x - p0.x) * q.s / kUnit24;
  // The signed width from the middle vertex to the long edge. Rounding can make it 0 for a sliver;
  // the attributes then stay constant along x instead of dividing by zero.
  const int64_t g = xl - p1.x;
  const int64_t G = g == 0 ? 0 : kRecip / g;
  q.G8 = (G + 128) >> 8;
  q.cx = (p1.x + 128) >> 8;
  q.cy = (p1.y + 128) >> 8;

  const auto word = [&](int i) { return q.p[i].colour; };
  if (texture) {
    path = TPath::Textured;
    planes[0] = AttrPlaneFrom(q, word(0) & 0xFFFF, word(1) & 0xFFFF, word(2) & 0xFFFF);
    planes[1] = AttrPlaneFrom(q, word(0) >> 16, word(1) >> 16, word(2) >> 16);
    return;
  }
  if (word(0) == word(1) && word(0) == word(2)) {
    flat = word(0);
    const uint32_t alpha = flat >> 24;
    path = alpha ? TPath::FlatTranslucent : TPath::Flat;
    keep = 256 - alpha;
    return;
  }
  path = ((word(0) | word(1) | word(2)) >> 24) ? TPath::SmoothTranslucent : TPath::Smooth;
  for (int ch = 0; ch < 3; ++ch) {
    const int shift = 16 - 8 * ch;
    planes[ch] = AttrPlaneFrom(q, (word(0) >> shift) & 0xFF, (word(1) >> shift) & 0xFF, (word(2) >> shift) & 0xFF);
  }
}

CScanConvert::TAttrPlane CScanConvert::AttrPlaneFrom(const CParams &q, int64_t a, int64_t b, int64_t c) const {
  const CVert &p0 = q.p[0], &p1 = q.p[1], &p2 = q.p[2];
  const int64_t along = int64_t(uint64_t(a * q.t + c * q.s) >> 24);
  TAttrPlane plane{};
  // G8 is about 2^23 / g, so the slope is per pixel with 15 fraction bits: a rise of 255 over 10
  // pixels (g = 2560, G8 = 3277) gives 835635, about 25.5 a pixel.
  plane.ddx = (along - b) * q.G8;
  // The rise per row along the long edge includes what its drift in x contributes; taking that off
  // leaves the change straight down.
  plane.ddy = (c - a) * q.D8 - ((p2.x - p0.x) * q.D8 * plane.ddx) / (int64_t(1) << 23);
  plane.c0 = b * (int64_t(1) << 15) + ((q.cx * kOne - p1.x) * plane.ddx + (q.cy * kOne - p1.y) * plane.ddy) / 65536 -
             q.cy * plane.ddy - q.cx * plane.ddx;
  return plane;
}

int64_t CScanConvert::DepthAt(const CParams &q, int64_t X, int64_t Y) {
  const CVert &p0 = q.p[0], &p1 = q.p[1], &p2 = q.p[2];
  const TEnd a = p1.y < Y ? EndAt(p1, p2, Y) : EndAt(p0, p1, Y);
  const TEnd b = EndAt(p0, p2, Y);
  // Both ends at one x would divide by zero. Otherwise the formula holds whichever end is on the
  // left.
  if (b.x == a.x) return a.z;
  return ((b.x - X) * a.z + b.z * (X - a.x)) / (b.x - a.x);
}

unsigned CScanConvert::Colour(int64_t X, int64_t Y, unsigned beneath) const {
  switch (path) {
    case TPath::Flat:
      return flat;
    case TPath::FlatTranslucent: {
      const uint32_t a = 256 - keep;
      // Red and blue are blended in one word: the weights sum to 256, so neither channel spills
      // into the other. White with keep 192 over black gives 255 * 192 >> 8 = 191.
      const uint32_t rb = (((flat & 0xFF00FF) * keep + (beneath & 0xFF00FF) * a) >> 8) & 0xFF00FF;
      const uint32_t g = (((flat & 0xFF00) * keep + (beneath & 0xFF00) * a) >> 8) & 0xFF00;
      return rb | g;
    }
    case TPath::SmoothTranslucent:
      // Interpolated colours are not blended: such triangles show in yellow.
      return 0x00FFFF00u;
    case TPath::Smooth:
      return (AttrByte(planes[0].At(X, Y)) << 16) | (AttrByte(planes[1].At(X, Y)) << 8) | AttrByte(planes[2].At(X, Y));
    case TPath::Textured: {
      const uint32_t texel = texture[AttrByte(planes[1].At(X, Y))];
      const uint32_t n = ShadeFactor(planes[0].At(X, Y));
      const uint32_t r = (((texel >> 16) & 0xFF) * n) >> 16, g = (((texel >> 8) & 0xFF) * n) >> 16;
      const uint32_t b = ((texel & 0xFF) * n) >> 16;
      return (r << 16) | (g << 8) | b;
    }
  }
  return flat;
}

void CScanConvert::RenderTri(CParams &q) {
  const TFramebufferWindow &w = *current;
  const CVert &p0 = q.p[0], &p1 = q.p[1], &p2 = q.p[2];
  const int64_t minX = std::min({p0.x, p1.x, p2.x}), maxX = std::max({p0.x, p1.x, p2.x});
  if (FloorDiv(std::max<int64_t>(minX, 0), kOne) >= std::min(maxX, w.width) / kOne) return;
  const int64_t first = FloorDiv(std::max<int64_t>(p0.y, 0), kOne);
  const int64_t last = std::min(p2.y, w.height) / kOne;
  if (first >= last) return;
  SetupTriangle(q);
  const int64_t middle = p1.y / kOne;
  const bool depth = w.depth != nullptr && depthTest;
  // Rows whose sample height lies at or above the middle vertex are bounded by the top edge,
  // the others by the bottom edge; the long edge bounds them all.
  for (int64_t r = first; r < last; ++r) {
    const int64_t Y = (r + 1) * kOne;
    const bool upper = r < middle;
    const int64_t longX = EdgeX(p0, p2, Y);
    const int64_t shortX = upper ? EdgeX(p0, p1, Y) : EdgeX(p1, p2, Y);
    const int64_t xl = q.middleLeft ? shortX : longX, xr = q.middleLeft ? longX : shortX;
    // Samples lie at (j + 1) * 256, so those past xl and up to and including xr are drawn. From xl
    // = 300 to xr = 800 that is pixels 1 and 2, sampled at 512 and 768.
    const int64_t j0 = FloorDiv(std::max<int64_t>(xl, 0), kOne), j1 = std::min(xr, w.width) / kOne;
    unsigned *row = w.pixels + r * w.pixelStride;
    uint32_t *zrow = depth ? w.depth + r * w.depthStride : nullptr;
    for (int64_t j = j0; j < j1; ++j) {
      const int64_t X = (j + 1) * kOne;
      if (depth) {
        const int64_t z = DepthAt(q, X, Y);
        // As unsigned, a negative depth becomes huge and fails like one above 0xFFFFFFFF, so the
        // narrowing store below loses nothing. An equal depth passes, letting the later triangle
        // win.
        if (uint64_t(z) > uint64_t(zrow[j])) continue;
        zrow[j] = uint32_t(z);
      }
      row[j] = Colour(j + 1, r + 1, row[j]);
    }
  }
}

// ---- Sprites ------------------------------------------------------------------------------------

template <class Fn>
void CScanConvert::PaintTexture(const TTexture &t, long x, long y, Fn paint) const {
  EachWindow(x, y, [&](const TFramebufferWindow &w, long wx, long wy) {
    const long width = long(w.width / kOne), height = long(w.height / kOne);
    for (long r = 0; r < t.height; ++r)
      for (long c = 0; c < t.width; ++c) {
        const long px = wx + c, py = wy + r;
        if (px < 0 || py < 0 || px >= width || py >= height || t.Texel(c, r) != 0) continue;
        paint(w.pixels[py * w.pixelStride + px], w.depth ? &w.depth[py * w.depthStride + px] : nullptr);
      }
  });
}

void CScanConvert::CTexture2::RenderTo(CScanConvert &sc) const {
  sc.PaintTexture(texture, x, y, [](unsigned &p, uint32_t *) { p = 0x00FFFFFF; });
}

void CScanConvert::CInvTexture2::RenderTo(CScanConvert &sc) const {
  // Inverting is its own undoing: painting the same sprite again over unchanged pixels restores
  // them.
  sc.PaintTexture(texture, x, y, [](unsigned &p, uint32_t *) { p ^= 0xFFFFFF; });
}

void CScanConvert::CTexture::RenderTo(CScanConvert &sc) const {
  sc.PaintTexture(texture, x, y, [&](unsigned &p, uint32_t *z) {
    if (!z || !(int64_t(*z) < depth)) {
      p = 0x00FFFFFF;
      return;
    }
    // Behind something nearer: a pale tint of what is there.
    unsigned tint = 0;
    // Each channel is squeezed into the light end of its range: 0 becomes 175 and 255 stays 255.
    for (int shift = 16; shift >= 0; shift -= 8) tint = tint << 8 | (((p >> shift & 0xFF) * 5 + 2813) / 16 & 0xFF);
    p = tint;
  });
}

void CScanConvert::CBulkPixels::RenderTo(CScanConvert &sc) const {
  // The clamp keeps a negative or oversized count from reading outside points.
  const long n = std::clamp(count, 0L, kMaxPoints);
  sc.EachWindow(0, 0, [&](const TFramebufferWindow &w, long dx, long dy) {
    const long width = long(w.width / kOne), height = long(w.height / kOne);
    for (long k = 0; k < n; ++k) {
      const long px = points[k].x + dx, py = points[k].y + dy;
      if (px >= 0 && py >= 0 && px < width && py < height) w.pixels[py * w.pixelStride + px] = colour;
    }
  });
}
