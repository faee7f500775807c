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

class CFabric::CRenderBundle : public CScanConvert {
 public:
  // The screen centre of the box, in 24.8 relative to the target.
  struct CStaging2 {
    int64_t centreX, centreY;
  };
  // The far depth of the box's middle.
  static constexpr int64_t kDepthMiddle = 0x3FFFFFF;

  CRenderBundle(CFabric &fabric, Cbitmap &target, CZedBuf &zed, const CStaging2 &staging,
                const TTransformMatrices &transform, unsigned style, TVector2<uint32_t> checker);

  // Clears the depth buffer and draws the surfaces, the last one first.
  void RenderScene();

 private:
  // A shaded vertex: the scan converter's vertex, the intensities of the two sides (0x10000 the
  // base level), its height level and its slope value (the normal's vertical part, 0 to 255).
  struct CAnnoVert {
    CVert v;
    int64_t intensity[2];
    int16_t height;
    int64_t slope;
  };
  // A point of the grid in 2^-19 pixel and depth, before it is shaded.
  struct TPoint {
    int64_t x, y, z;
  };

  TPoint At(int64_t gx, int64_t gy, int64_t h) const;
  CAnnoVert Shaded(const TPoint &p, int16_t height, uint16_t normal) const;
  void DrawCell(const CSurf &surf, uint64_t i, uint64_t k);
  void DrawClippedCell(const CSurf &surf, uint64_t i, uint64_t k, const int16_t heights[4]);
  void RenderSurfaceTri(const CAnnoVert &a, const CAnnoVert &b, const CAnnoVert &c);

  CFabric &fabric;
  CZedBuf &zed;
  TTransformMatrices t;
  int64_t tx, ty, tz;
  unsigned style;
  TVector2<uint32_t> checker;
  const CSurf *surf = nullptr;
  uint64_t cellI = 0, cellK = 0;
};
