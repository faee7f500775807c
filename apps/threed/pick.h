// Picking: which surface a tap on the 3D view hits, and where. The scene is rendered again into a
// small bitmap around the tapped pixel with every triangle filled with a code naming its surface,
// cell and triangle (the depth test keeps the nearest); the best code near the tap is then found
// and its one triangle rendered again in exact decimal arithmetic: the point of the triangle
// nearest to the pixel's centre, carried back through the inverse of the view matrix, gives the
// grid position, and so x and y of the domain, where the surface's formula gives z.
#pragma once

#include <cstdint>
#include <memory>

#include "apps/threed/render.h"
#include "ui/gfx/bitmap.h"

class CFabric::CRenderBundle::CPick {
 public:
  // A code: surface in bits 20-23 (15 none), cell x in 12-19, cell y in 4-11, triangle in 0-3.
  static constexpr uint32_t kEmpty = 0xF00000;
  static constexpr uint32_t kSurfaceNone = 15;
  // Pixels count within reach below this squared distance; a surface other than the preferred one
  // adds it to its key.
  static constexpr int64_t kReach = 225;

  CPick(long preferred, Pix tap);

  static uint32_t Code(long surface, uint64_t cellX, uint64_t cellY, unsigned triangle) {
    return uint32_t(surface & 15) << 20 | uint32_t(cellX & 0xFF) << 12 | uint32_t(cellY & 0xFF) << 4 | (triangle & 15);
  }
  static uint32_t SurfaceOf(uint32_t code) { return code >> 20 & 15; }
  // While the best code names no surface the walk codes triangles; afterwards it resolves.
  bool Searching() const { return SurfaceOf(code) == kSurfaceNone; }

  // The walk's triangle step: codes and draws it (search), or resolves it when it is the code's.
  void Tri(CRenderBundle &bundle, const CAnnoVert &a, const CAnnoVert &b, const CAnnoVert &c);
  // Clip callback over one visible rectangle of the pick bitmap (inclusive corners, root pixels):
  // the best key of its pixels within reach of the tap.
  static void ScanPixelsCB(long left, long top, long right, long bottom, void *pick, Cbitmap *root);

  long preferred;
  long surface = 0;
  unsigned triangle = 0;
  Pix tap;
  int64_t bestKey = INT64_MAX;
  uint32_t code = kEmpty;
  Pix found{-1, -1};
  // The grid position of the resolved point; not resolved while resolved is false.
  zqreal gx{}, gy{};
  bool resolved = false;
};

class CFabric::CRenderBundle::CPickmap {
 public:
  // Half the side of the pick bitmap: it covers 15 pixels before the tap and 16 after it.
  static constexpr long kBefore = 15, kAfter = 16;

  // Renders the codes of the fabric's triangles around the tap (a pixel of the view) with the
  // matrices of the view's pose (the inverse included), the view's depth buffer overwritten.
  CPickmap(CFabric &fabric, const Cbitmap &view, CZedBuf &zed, const TTransformMatrices &t, const Pix &tap);
  ~CPickmap();
  CPickmap(const CPickmap &) = delete;
  CPickmap &operator=(const CPickmap &) = delete;

  // What the tap hits, the preferred surface (-1 for any) first.
  TPicked Picked(long preferred) { return bundle->Picked(tap, preferred); }
  // The surfaces with a pixel within 15 pixels of the tap (squared distance at most 225): bit s
  // for surface s.
  uint64_t Within15() const;

  // Collects the surfaces of one visible rectangle's pixels within 15 pixels.
  struct TWithin15 {
    Pix tap;
    uint64_t mask = 0;
    static void ScanPixelsCB(long left, long top, long right, long bottom, void *within, Cbitmap *root);
  };

  Pix tap;
  Pix corner;
  std::unique_ptr<Cbitmap> bitmap;
  std::unique_ptr<CRenderBundle> bundle;
};

// The point of the triangle P0 P1 P2 nearest to p in screen x and y, its depth from the same
// weights; all in decimal reals from the integer inputs.
TVector3<zqreal> ToTriangle(const TVector3<long> &p0, const TVector3<long> &p1, const TVector3<long> &p2,
                            const TVector2<long> &point);
