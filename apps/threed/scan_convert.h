// The software rasteriser of the 3D view: triangles in 24.8 fixed point scan-converted into the
// parts of a target bitmap that are visible on screen, with an optional depth test, in a flat
// colour (opaque or blended), in colours interpolated across the triangle, or through a 256-entry
// texture scaled by an interpolated shade. The sample point of a pixel is its lower-right corner,
// so triangles that share an edge draw each pixel of it once.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/threed/zed_buf.h"

class Cbitmap;
struct TTexture;

class CScanConvert {
 public:
  // A vertex: x and y in 24.8 fixed point relative to the first visible rectangle's corner; the
  // depth (drawn only within 0 to 0xFFFFFFFF); the colour word: 0xAARRGGBB (AA the transparency,
  // 0 opaque), or with a texture the shade (0 to 65535) in the low half and the texture index in
  // the high half.
  struct CVert {
    int64_t x, y, depth;
    uint32_t colour;
  };

  // One visible rectangle of the target: its pixels and depth entries at its corner, their row
  // strides, its size in 24.8, and its origin: for the first, its corner in the target's own
  // coordinates; for each later one, the shift in 24.8 that carries coordinates from the previous
  // rectangle into it.
  struct TFramebufferWindow {
    unsigned *pixels;
    uint32_t *depth;
    long pixelStride, depthStride;
    int64_t width, height;
    int64_t originX, originY;
  };

  // Takes the visible rectangles of the target as they are now; the depth buffer is used while
  // it is enabled (EnableFor the target first).
  CScanConvert(Cbitmap &target, CZedBuf &zed);

  uint64_t WindowCount() const { return windows.size(); }
  const TFramebufferWindow &Window(uint64_t i) const { return windows[i]; }

  // Draws one triangle into every visible rectangle; a null texture selects the colour paths.
  void Tri(const CVert &a, const CVert &b, const CVert &c, const uint32_t *texture);
  // Whether triangles take the depth test (while the buffer is enabled); off, they are drawn over
  // everything and leave the depths as they are.
  bool depthTest = true;

  // Labels rendered once into a haloed 8-bit atlas, placed at a 3D anchor and painted from the
  // farthest to the nearest (apps/threed/billboard.h).
  class CBillboard;
  struct CPlacedBillboard;
  struct CPlacedBillboards;

  // Sprites painted through every visible rectangle at a position in pixels relative to the first:
  // the pixels of a texture whose code is 0 in white, inverted, or in white where no nearer depth
  // is stored and as a pale tint of the pixel where one is; a colour at a list of points.
  struct CTexture2 {
    const TTexture &texture;
    long x, y;
    void RenderTo(CScanConvert &sc) const;
  };
  struct CInvTexture2 {
    const TTexture &texture;
    long x, y;
    void RenderTo(CScanConvert &sc) const;
  };
  struct CTexture {
    const TTexture &texture;
    long x, y;
    int64_t depth;
    void RenderTo(CScanConvert &sc) const;
  };
  struct CBulkPixels {
    static constexpr long kMaxPoints = 64;
    uint32_t colour;
    long count;
    struct {
      long x, y;
    } points[kMaxPoints];
    void RenderTo(CScanConvert &sc) const;
  };

  // An attribute with 15 fraction bits as a byte, saturating: negative values give 0 and 256 to
  // 383 give 255; a shade as a 16-bit factor the same way.
  static uint32_t AttrByte(int64_t v);
  static uint32_t ShadeFactor(int64_t v);

 private:
  // An attribute over the triangle: c0 + X ddx + Y ddy at pixel corner (X, Y), 15 fraction bits.
  struct TAttrPlane {
    int64_t c0, ddx, ddy;
    int64_t At(int64_t X, int64_t Y) const { return c0 + X * ddx + Y * ddy; }
  };
  // The prepared triangle: its vertices sorted by y and the set-up values of its planes.
  struct CParams {
    CVert p[3];
    bool middleLeft;
    int64_t t, s, G8, D8, cx, cy;
  };
  enum class TPath { Textured, Smooth, SmoothTranslucent, Flat, FlatTranslucent };

  static void Sort(CParams &q);
  void SetupTriangle(CParams &q);
  TAttrPlane AttrPlaneFrom(const CParams &q, int64_t a, int64_t b, int64_t c) const;
  void RenderTri(CParams &q);
  // The depth at pixel corner (X, Y), exactly from the vertices.
  static int64_t DepthAt(const CParams &q, int64_t X, int64_t Y);
  // The colour of pixel (j, r) (corner j + 1, r + 1) over the one beneath.
  unsigned Colour(int64_t X, int64_t Y, unsigned beneath) const;

  // Calls paint(window, x, y) for each visible rectangle with the position carried into it.
  template <class Fn>
  void EachWindow(long x, long y, Fn paint) const;
  // Paints the code-0 pixels of a texture at (x, y) of each rectangle by paint(pixel, depth entry).
  template <class Fn>
  void PaintTexture(const TTexture &texture, long x, long y, Fn paint) const;

  std::vector<TFramebufferWindow> windows;
  const TFramebufferWindow *current = nullptr;
  TPath path = TPath::Flat;
  TAttrPlane planes[3] = {};
  uint32_t flat = 0, keep = 0;
  const uint32_t *texture = nullptr;
};

template <class Fn>
void CScanConvert::EachWindow(long x, long y, Fn paint) const {
  for (size_t i = 0; i < windows.size(); ++i) {
    if (i > 0) {
      // The shift from the previous rectangle, in whole pixels.
      x += long(windows[i].originX / 256);
      y += long(windows[i].originY / 256);
    }
    paint(windows[i], x, y);
  }
}
