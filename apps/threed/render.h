// The drawing of a fabric's surfaces for one pose: the cells walked from the far side of the box
// to the near side, each cell drawn as four triangles about its centre (or, where it leaves the
// box, as a fan cut at the crossings of the floor and the ceiling), every vertex shaded from its
// packed normal for both sides of the surface, and coloured by the style: the two colours of the
// sides, a checkerboard of them, or the surface's gradient by height or by slope.
#pragma once

#include <cstdint>

#include "apps/threed/fabric.h"
#include "apps/threed/pose.h"
#include "apps/threed/scan_convert.h"
#include "ui/gfx/color.h"

class CFabric::CRenderBundle : public CScanConvert {
 public:
  // The screen centre of the box and the centre of the key axes, in 24.8 relative to the target
  // (the key axes 26 pixels from the top-left corner unless given).
  struct CStaging2 {
    int64_t centreX, centreY;
    int64_t keyX = 6656, keyY = 6656;
  };
  // The box around the surfaces: its walls, edges, grid lines and dots, axes and labels, and the
  // key axes (apps/threed/box.h).
  class CBox;
  // The far depth of the box's middle.
  static constexpr int64_t kDepthMiddle = 0x3FFFFFF;

  CRenderBundle(CFabric &fabric, Cbitmap &target, CZedBuf &zed, const CStaging2 &staging,
                const TTransformMatrices &transform, unsigned style, TVector2<uint32_t> checker);

  // Clears the depth buffer and draws the box's parts behind the surfaces, the surfaces (the last
  // one first), then the box's parts in front of them. With a pick in its search
  // mode every triangle is filled with its code instead (the depth buffer is not cleared); in its
  // resolve mode only the triangle of its code is visited (apps/threed/pick.h).
  void RenderScene();

  // Picking: the walk's triangle step that codes or resolves, the pick map rendered around a tap,
  // and what a tap on the map finds (the surface, -1 for none, and its point).
  class CPick;
  class CPickmap;
  struct TPicked {
    long surface;
    zqreal x, y, z;
  };
  // The surface and point under the tap (a pixel of the target); the preferred surface (-1 for
  // any) beats every other within reach.
  TPicked Picked(const Pix &tap, long preferred);
  Cbitmap &Target() { return target; }

 private:
  // A point of the grid in 2^-19 pixel and depth, before it is shaded.
  struct TPoint {
    int64_t x, y, z;
  };
  // A shaded vertex: the scan converter's vertex, the intensities of the two sides (0x10000 the
  // base level), its height level and its slope value (the normal's vertical part, 0 to 255), and
  // its point at full precision.
  struct CAnnoVert {
    CVert v;
    int64_t intensity[2];
    int16_t height;
    int64_t slope;
    TPoint at;
  };

  TPoint At(int64_t gx, int64_t gy, int64_t h) const;
  CAnnoVert Shaded(const TPoint &p, int16_t height, uint16_t normal) const;
  void DrawCell(const CSurf &surf, uint64_t i, uint64_t k);
  void DrawClippedCell(const CSurf &surf, uint64_t i, uint64_t k, const int16_t heights[4]);
  // Triangle tri of the cell: 3 down to 0 for a whole cell's four in drawing order, the fan
  // position for a cut cell (its code when picking).
  void RenderSurfaceTri(const CAnnoVert &a, const CAnnoVert &b, const CAnnoVert &c, unsigned tri);

  CFabric &fabric;
  Cbitmap &target;
  CZedBuf &zed;
  TTransformMatrices t;
  int64_t tx, ty, tz;
  // The key axes' centre in 2^-19 pixel relative to the first visible rectangle, and its depth.
  int64_t kx, ky;
  unsigned style;
  TVector2<uint32_t> checker;
  const CSurf *surf = nullptr;
  long surfIndex = 0;
  uint64_t cellI = 0, cellK = 0;
  CPick *pick = nullptr;
};
