// The box around the surfaces for one frame. For the pose it tells the faces and edges behind the
// surfaces from those in front: the back pass, before the surfaces, draws the walls (opaque rear
// walls, or the translucent floor when it is seen from above), the rear grid lines, grid dots and
// axes, and the nine edges away from the frontmost corner; the front pass, after them, the floor
// seen from below, the front grid lines, dots and axes, the three edges at the frontmost corner,
// the key axes and the haloed labels of the names and the ranges' ends. Lines and dots are drawn
// without the depth test; the settings and colours are the fabric's decoration.
#pragma once

#include <cstddef>
#include <cstdint>

#include "apps/threed/render.h"
#include "apps/threed/ticks.h"

class CFabric::CRenderBundle::CBox {
 public:
  // Decoration bits (the settings word's low 16 bits).
  static constexpr uint32_t kLabels = 0x1, kWalls = 0x6, kFrameRear = 0x8, kFrameFront = 0x10, kAxesRear = 0x20,
                            kAxesFront = 0x40, kLinesRear = 0x80, kLinesFront = 0x100, kDotsRear = 0x200,
                            kDotsFront = 0x400, kKeyAxes = 0x2000;
  // The wall styles: opaque rear walls and floor, or the translucent floor.
  static constexpr uint32_t kWallsRear = 2, kWallsFloor = 4;
  static constexpr uint32_t kFloorTint = 0x60000000u;

  // A point or a vector: screen x and y in 2^-19 pixel, and depth.
  struct V3 {
    int64_t x, y, z;
    V3 operator+(const V3 &o) const { return {x + o.x, y + o.y, z + o.z}; }
    V3 operator-(const V3 &o) const { return {x - o.x, y - o.y, z - o.z}; }
    V3 operator-() const { return {-x, -y, -z}; }
  };
  // Where each axis's grid lines start and the two wings along which they run.
  struct CAnchorAndWings {
    V3 anchor[3];
    V3 wing[3];
  };
  // The ticks of one axis as offsets from the box's centre.
  struct CMapped {
    int64_t count = 0;
    int64_t zeroIndex = CTicks::kMaxTicks;
    V3 offset[CTicks::kMaxTicks] = {};
  };

  explicit CBox(CRenderBundle &bundle);

  void RenderBack();
  void RenderFront();

  // The grid lines of every axis (skipping the one at 0 when asked), of one axis, and the axes at 0.
  void RenderBoxLines(const CAnchorAndWings &aw, bool front, bool skipAxis);
  void RenderBoxLines_Stripe(const CAnchorAndWings &aw, int axis, bool skipAxis, bool onlyAxis, uint32_t colour);
  void RenderBoxDots(bool front, bool skipAxis);
  void RenderBoxAxes(const CAnchorAndWings &aw, bool front);
  void RenderKeyAxes();
  void RenderLabels();
  void AppendPlacedXLabels(CScanConvert::CPlacedBillboards &placed, const V3 &base);
  void AppendPlacedYLabels(CScanConvert::CPlacedBillboards &placed, const V3 &base);
  void AppendPlacedZLabels(CScanConvert::CPlacedBillboards &placed);

  // The offsets of the two vertical silhouette edges (the first one, the other its opposite).
  V3 SilPair() const;
  // A label's anchor: the box's point P moved 10 pixels away from the centre, across the edge's
  // direction E; and the side a label sits on.
  V3 Anchor(const V3 &point, const V3 &direction) const;
  static int Direc(const V3 &point) { return point.x >= 0 ? 1 : -1; }

  const V3 &Corner(int i) const { return corner[i]; }
  bool SeenFromAbove() const { return fromAbove; }

 private:
  // M times a grid vector (x, y, height).
  V3 Times(int64_t gx, int64_t gy, int64_t h) const;
  V3 T() const { return {bundle.tx, bundle.ty, bundle.tz}; }
  // An axis's name and its range's two ends beside the edge at P along E: the name moved by toName,
  // the ends by minus and plus toEnd.
  void AppendAxisLabels(CScanConvert::CPlacedBillboards &placed, const V3 &p, const V3 &edge, const V3 &toName,
                        const V3 &toEnd, size_t axis);
  // A point as a whole pixel of the target.
  void ToPixel(const V3 &p, long &x, long &y) const;
  void DrawBoxLine(const V3 &a, const V3 &b, uint32_t colour);
  void DrawElbow(const V3 &a, const V3 &b, const V3 &c, uint32_t colour);
  void Wall(int a, int b, int c, int d, uint32_t colour);
  CAnchorAndWings Rear() const;
  CAnchorAndWings Front() const;

  CRenderBundle &bundle;
  uint32_t flags;
  const CPlumage &plumage;
  CMapped ticks[3];
  bool present[3] = {false, false, false};
  V3 bX{}, bY{}, bZ{}, ex{}, ey{}, ez{};
  V3 corner[8] = {};
  bool fromAbove = false;
  bool geometry = false;
};
