/*
 * Draws the box around the plot: walls, tick lines, dots, zero axes, frame, key axes and labels.
 * The constructor projects the tick offsets, edges and eight corners once, and the drawing methods
 * only add these vectors up. RenderBack draws what belongs to the rear faces, RenderFront the near
 * faces and then the key axes and labels. Vectors hold x and y in 2^-19 pixel and a depth in z;
 * walls go through the bundle's triangles, lines straight to the target in its own pixels.
 */
#include "apps/threed/box.h"

#include <algorithm>

#include "apps/threed/labels.h"
#include "ui/gfx/bitmap.h"

namespace {

using V3 = CFabric::CRenderBundle::CBox::V3;

constexpr int64_t kPixel = int64_t(1) << 19;
constexpr int64_t kHalfPixel = kPixel / 2;

// Compares directions as seen on the screen; depth is left out on purpose.
int64_t Dot2(const V3 &a, const V3 &b) { return a.x * b.x + a.y * b.y; }

// The integer square root, rounded down.
int64_t ISqrt(int64_t v) {
  // Finds the root bit by bit without floating point; zero and negative values give 0. For 10, the
  // step with bit 4 leaves 6 and r = 4, the step with bit 1 leaves 1 and r = 3.
  if (v <= 0) return 0;
  int64_t r = 0;
  for (int64_t bit = int64_t(1) << 62; bit != 0; bit >>= 2) {
    if (v >= r + bit) {
      v -= r + bit;
      r = (r >> 1) + bit;
    } else {
      r >>= 1;
    }
  }
  return r;
}

// 24.8 to a whole pixel, halves away from zero.
long Rounded(int64_t q) { return long(q >= 0 ? (q + 128) >> 8 : -((-q + 128) >> 8)); }

}  // namespace

// Everything here depends on the view, the ticks and the grid size at this moment, so a change in
// them needs a new CBox.
CFabric::CRenderBundle::CBox::CBox(CRenderBundle &b)
    : bundle(b), flags(b.fabric.plumage.flags & 0xFFFF), plumage(b.fabric.plumage) {
  const auto &m = b.t.view;
  // Depth grows away from the viewer, so a height axis whose depth term is zero or negative comes
  // nearer as it rises: the floor is then the rear level.
  fromAbove = m[2][2] < 1;
  geometry = (flags & 0x7FF) != 0;
  const CTicks &t = *b.fabric.ticks;
  const CTicks::CDimen *dims[3] = {&t.x, &t.y, &t.z};
  for (int a = 0; a < 3; ++a) {
    const CTicks::CDimen &d = *dims[a];
    present[a] = d.placed && d.count > 0;
    ticks[a].count = std::clamp<int64_t>(d.count, 0, CTicks::kMaxTicks);
    ticks[a].zeroIndex = d.zeroIndex;
    for (int64_t k = 0; k < ticks[a].count; ++k) {
      const int64_t v = d.items[k];
      ticks[a].offset[k] = Times(a == 0 ? v : 0, a == 1 ? v : 0, a == 2 ? v : 0);
    }
  }
  // Half the box's extent, at 256 units per grid step: nx = 21 gives X = 2560, and the box runs
  // from -2560 to 2560.
  const int64_t X = 128 * (int64_t(b.fabric.nx) - 1), Y = 128 * (int64_t(b.fabric.ny) - 1);
  // The rear faces lie where the cell walk starts: the far end of each axis.
  const int64_t xr = m[0][2] > 0 ? X : -X, yr = m[1][2] > 0 ? Y : -Y;
  const int64_t zr = fromAbove ? CFabric::kLevelFloor : CFabric::kLevelCeiling;
  // bX, bY and bZ lead from the centre to the rear faces; ex, ey and ez run from each rear face to
  // the opposite one, twice as long and reversed.
  bX = Times(xr, 0, 0);
  bY = Times(0, yr, 0);
  bZ = Times(0, 0, zr);
  ex = Times(-2 * xr, 0, 0);
  ey = Times(0, -2 * yr, 0);
  ez = Times(0, 0, -2 * zr);
  // The corner number is a bit set: 1 for moved along ez, 2 along ey, 4 along ex. Corner 0 is thus
  // where the three rear faces meet and corner 7 its opposite; the index lists below rely on this.
  corner[0] = T() + bX + bY + bZ;
  corner[1] = corner[0] + ez;
  corner[2] = corner[0] + ey;
  corner[3] = corner[2] + ez;
  for (int c = 0; c < 4; ++c) corner[4 + c] = corner[c] + ex;
}

// Applies the view matrix without any translation, so results are offsets that can be added and
// negated; callers add a base point.
V3 CFabric::CRenderBundle::CBox::Times(int64_t gx, int64_t gy, int64_t h) const {
  const auto &m = bundle.t.view;
  return {m[0][0] * gx + m[1][0] * gy + m[2][0] * h, m[0][1] * gx + m[1][1] * gy + m[2][1] * h,
          m[0][2] * gx + m[1][2] * gy + m[2][2] * h};
}

// Dividing by 2048 turns 2^-19 pixel into 24.8. An x of 3.5 pixels becomes 896 and rounds to 4.
// The first window's origin is added because lines are drawn in target coordinates.
void CFabric::CRenderBundle::CBox::ToPixel(const V3 &p, long &x, long &y) const {
  const int64_t ox = bundle.WindowCount() ? bundle.Window(0).originX : 0;
  const int64_t oy = bundle.WindowCount() ? bundle.Window(0).originY : 0;
  x = Rounded(p.x / 2048) + long(ox);
  y = Rounded(p.y / 2048) + long(oy);
}

void CFabric::CRenderBundle::CBox::DrawBoxLine(const V3 &a, const V3 &b, uint32_t colour) {
  long x1, y1, x2, y2;
  ToPixel(a, x1, y1);
  ToPixel(b, x2, y2);
  bundle.target.Line(x1, y1, 0, x2, y2, 0, colour, colour, nullptr);
}

void CFabric::CRenderBundle::CBox::DrawElbow(const V3 &a, const V3 &b, const V3 &c, uint32_t colour) {
  DrawBoxLine(a, b, colour);
  DrawBoxLine(b, c, colour);
}

// The corners must go round the face in order, since the two triangles share the diagonal a to c.
// The depth test is off just for the wall and then put back for later triangles.
void CFabric::CRenderBundle::CBox::Wall(int a, int b, int c, int d, uint32_t colour) {
  const auto vert = [&](int i) {
    const V3 &p = corner[i];
    return CVert{p.x / 2048, p.y / 2048, p.z, colour};
  };
  const bool was = bundle.depthTest;
  bundle.depthTest = false;
  bundle.Tri(vert(a), vert(b), vert(c), nullptr);
  bundle.Tri(vert(c), vert(d), vert(a), nullptr);
  bundle.depthTest = was;
}

// For each axis, the middle of the edge where the other two rear faces meet. Adding a tick offset
// slides along that edge, and the wings lead from it across those two faces.
CFabric::CRenderBundle::CBox::CAnchorAndWings CFabric::CRenderBundle::CBox::Rear() const {
  return {{T() + bY + bZ, T() + bX + bZ, T() + bX + bY}, {ex, ey, ez}};
}

CFabric::CRenderBundle::CBox::CAnchorAndWings CFabric::CRenderBundle::CBox::Front() const {
  return {{T() + bY + bZ + ey + ez, T() + bX + bZ + ex + ez, T() + bX + bY + ex + ey}, {-ex, -ey, -ez}};
}

void CFabric::CRenderBundle::CBox::RenderBack() {
  if (geometry) {
    // Walls come first so that lines, dots, axes and frame paint over them.
    const uint32_t walls = flags & kWalls;
    if (walls == kWallsRear) {
      Wall(0, 2, 3, 1, plumage.xSide & 0xFFFFFF);
      Wall(0, 4, 5, 1, plumage.ySide & 0xFFFFFF);
      Wall(0, 4, 6, 2, plumage.zSide & 0xFFFFFF);
    } else if (walls == kWallsFloor && fromAbove) {
      Wall(0, 4, 6, 2, (plumage.zSide & 0xFFFFFF) | kFloorTint);
    }
    const CAnchorAndWings rear = Rear();
    // Zero lines are left out here when the axes follow, so that they are not drawn in both
    // colours.
    if (flags & kLinesRear) RenderBoxLines(rear, false, (flags & kAxesRear) != 0);
    if (flags & kDotsRear) RenderBoxDots(false, (flags & kAxesRear) != 0);
    if (flags & kAxesRear) RenderBoxAxes(rear, false);
    if (flags & kFrameRear) {
      // The nine edges that do not touch corner 7; RenderFront draws the other three.
      static constexpr int kEdges[9][2] = {{0, 1}, {0, 2}, {0, 4}, {1, 3}, {1, 5}, {2, 3}, {2, 6}, {4, 5}, {4, 6}};
      for (const auto &e : kEdges) DrawBoxLine(corner[e[0]], corner[e[1]], plumage.frame);
    }
  }
}

void CFabric::CRenderBundle::CBox::RenderFront() {
  if (geometry) {
    // Seen from below, the floor is the near level, corners 1, 5, 7 and 3, so it is drawn in this
    // pass instead of RenderBack.
    if ((flags & kWalls) == kWallsFloor && !fromAbove) Wall(1, 5, 7, 3, (plumage.zSide & 0xFFFFFF) | kFloorTint);
    const CAnchorAndWings front = Front();
    if (flags & kLinesFront) RenderBoxLines(front, true, (flags & kAxesFront) != 0);
    if (flags & kDotsFront) RenderBoxDots(true, (flags & kAxesFront) != 0);
    if (flags & kAxesFront) RenderBoxAxes(front, true);
    if (flags & kFrameFront)
      for (int c : {6, 5, 3}) DrawBoxLine(corner[7], corner[c], plumage.frame);
  }
  if (flags & kKeyAxes) RenderKeyAxes();
  if (flags & kLabels) RenderLabels();
}

void CFabric::CRenderBundle::CBox::RenderBoxLines_Stripe(const CAnchorAndWings &aw, int axis, bool skipAxis,
                                                         bool onlyAxis, uint32_t colour) {
  const CMapped &list = ticks[axis];
  // The wings of an axis's lines: the other two axes, in order.
  const V3 &w1 = aw.wing[axis == 0 ? 1 : 0], &w2 = aw.wing[axis == 2 ? 1 : 2];
  for (int64_t k = list.count; k-- > 0;) {
    const bool zero = k == list.zeroIndex;
    // With five ticks and zeroIndex 2, skipAxis draws 4, 3, 1 and 0, while onlyAxis draws just 2
    // and overrides skipAxis.
    if (onlyAxis ? !zero : (skipAxis && zero)) continue;
    const V3 p = aw.anchor[axis] + list.offset[k];
    DrawElbow(p + w1, p, p + w2, colour);
  }
}

void CFabric::CRenderBundle::CBox::RenderBoxLines(const CAnchorAndWings &aw, bool, bool skipAxis) {
  for (int axis = 0; axis < 3; ++axis)
    if (present[axis]) RenderBoxLines_Stripe(aw, axis, skipAxis, false, plumage.lines);
}

void CFabric::CRenderBundle::CBox::RenderBoxAxes(const CAnchorAndWings &aw, bool) {
  for (int axis = 0; axis < 3; ++axis)
    if (ticks[axis].zeroIndex < ticks[axis].count) RenderBoxLines_Stripe(aw, axis, false, true, plumage.axes);
}

// Puts a dot at each crossing of two tick lists on three faces; for the front, the added edge
// moves each face to the opposite side.
void CFabric::CRenderBundle::CBox::RenderBoxDots(bool front, bool skipAxis) {
  CScanConvert::CBulkPixels dots{plumage.dots, 0, {}};
  const V3 half{kHalfPixel, kHalfPixel, 0};
  // The faces: y (x with z ticks), z (x with y) and x (y with z), each through its rear point.
  struct TFace {
    int a, b;
    V3 point;
  };
  const TFace faces[3] = {{0, 2, T() + bY - half + (front ? ey : V3{})},
                          {0, 1, T() + bZ - half + (front ? ez : V3{})},
                          {1, 2, T() + bX - half + (front ? ex : V3{})}};
  for (const TFace &f : faces) {
    if (!present[f.a] || !present[f.b]) continue;
    const CMapped &la = ticks[f.a], &lb = ticks[f.b];
    for (int64_t i = 0; i < la.count; ++i) {
      if (skipAxis && i == la.zeroIndex) continue;
      for (int64_t j = 0; j < lb.count; ++j) {
        if (skipAxis && j == lb.zeroIndex) continue;
        const V3 p = la.offset[i] + lb.offset[j] + f.point;
        dots.points[dots.count].x = long(p.x / kPixel);
        dots.points[dots.count].y = long(p.y / kPixel);
        // Sending a full batch at once keeps count below kMaxPoints for the next write; the
        // remainder goes out after the loops.
        if (++dots.count == CScanConvert::CBulkPixels::kMaxPoints) {
          dots.RenderTo(bundle);
          dots.count = 0;
        }
      }
    }
  }
  if (dots.count > 0) dots.RenderTo(bundle);
}

// The axes cross at k with S / 65536 of the box's x and y extents. An arm of 80 pixels starts 30
// behind the crossing, and its name is centred 100 along it. Names are painted last, so that no
// axis line runs through them.
void CFabric::CRenderBundle::CBox::RenderKeyAxes() {
  const int64_t S = bundle.t.keyAxisScale;
  const V3 k{bundle.kx, bundle.ky, bundle.tz};
  const V3 v[3] = {Times((int64_t(bundle.fabric.nx) - 1) * S / 256, 0, 0),
                   Times(0, (int64_t(bundle.fabric.ny) - 1) * S / 256, 0), Times(0, 0, 1018 * S / 65536)};
  CScanConvert::CPlacedBillboards placed;
  const CLabels::CGroup &names = bundle.fabric.labels->key;
  for (int a = 0; a < 3; ++a) {
    const V3 back{v[a].x * 3 / 8, v[a].y * 3 / 8, v[a].z * 3 / 8};
    DrawBoxLine(k - back, k + v[a], plumage.keyAxes[a]);
    const V3 at = k + v[a] + V3{v[a].x / 4, v[a].y / 4, v[a].z / 4};
    if (size_t(a) < names.Count()) placed.AppendPlaced(at.x, at.y, at.z, names.Board(size_t(a)), 0, 0);
  }
  placed.Paint2BackToFront(bundle);
}

// Flipping bY to the same screen side as bX makes the sum the longer of the two diagonals, which
// picks an upright edge on the box's outline. With bX = (30, 5) and bY = (-20, 10) the product is
// -550, so the result is (50, -5), not (10, 15).
V3 CFabric::CRenderBundle::CBox::SilPair() const {
  V3 y = bY;
  if (Dot2(bX, y) < 0) y = -y;
  return bX + y;
}

// Moves p about 10 pixels away from the centre, square to edge e on the screen; the depth stays.
// An edge 100 pixels long gives dx = 400, r = 400 and f = 13107, and 400 * 13107 is just under 10
// * 2^19.
V3 CFabric::CRenderBundle::CBox::Anchor(const V3 &p, const V3 &e) const {
  V3 a = T() + p;
  const int64_t dx = e.x / (int64_t(1) << 17), dy = e.y / (int64_t(1) << 17);
  const bool outward = e.x * p.y - e.y * p.x >= 0;
  const int64_t nx = outward ? -dy : dy, ny = outward ? dx : -dx;
  const int64_t r = std::min<int64_t>(ISqrt(nx * nx + ny * ny), 16383);
  // An edge seen end on has no screen direction, and r is the divisor below.
  if (r == 0) return a;
  const int64_t f = 0x500000 / r;
  a.x += nx * f;
  a.y += ny * f;
  return a;
}

// Adds nothing unless the group holds the full set of box texts, as the indices below reach across
// it: the name, then a low and high end for each axis.
void CFabric::CRenderBundle::CBox::AppendAxisLabels(CScanConvert::CPlacedBillboards &placed, const V3 &p,
                                                    const V3 &edge, const V3 &toName, const V3 &toEnd, size_t axis) {
  const CLabels::CGroup &g = bundle.fabric.labels->box;
  if (g.Count() < CLabels::kBoxTexts) return;
  const V3 a = Anchor(p, edge);
  const int d = Direc(p);
  const V3 name = a + toName, lo = a - toEnd, hi = a + toEnd;
  placed.AppendPlaced(name.x, name.y, name.z, g.Board(CLabels::kName + axis), d, 0);
  placed.AppendPlaced(lo.x, lo.y, lo.z, g.Board(CLabels::kEnds + 2 * axis), d, 0);
  placed.AppendPlaced(hi.x, hi.y, hi.z, g.Board(CLabels::kEnds + 2 * axis + 1), d, 0);
}

// Of the two floor edges along x, takes the one lying farther out on the screen in the floor's
// direction. Half the edge is 128 * n, so the name sits 40/128 of the way to the high end and the
// end labels at 120/128 either side.
void CFabric::CRenderBundle::CBox::AppendPlacedXLabels(CScanConvert::CPlacedBillboards &placed, const V3 &base) {
  const int64_t n = int64_t(bundle.fabric.nx) - 1;
  const V3 p = Dot2(base, bY) < 0 ? base + bY + ey : base + bY;
  AppendAxisLabels(placed, p, bX, Times(n * 40, 0, 0), Times(n * 120, 0, 0), 0);
}

void CFabric::CRenderBundle::CBox::AppendPlacedYLabels(CScanConvert::CPlacedBillboards &placed, const V3 &base) {
  const int64_t n = int64_t(bundle.fabric.ny) - 1;
  const V3 p = Dot2(base, bX) < 0 ? base + bX + ex : base + bX;
  AppendAxisLabels(placed, p, bY, Times(0, n * 40, 0), Times(0, n * 120, 0), 1);
}

// Both s and -s are outline edges; the labels go to the one with the greater screen x.
void CFabric::CRenderBundle::CBox::AppendPlacedZLabels(CScanConvert::CPlacedBillboards &placed) {
  const V3 s = SilPair();
  AppendAxisLabels(placed, s.x > 0 ? s : -s, bZ, Times(0, 0, 160), Times(0, 0, 480), 2);
}

// The base is the floor whichever way the box is seen, unlike bZ. The three axes add at most nine
// labels, exactly kRoom, and share one list so that depth decides overlaps between axes too.
void CFabric::CRenderBundle::CBox::RenderLabels() {
  const V3 base = Times(0, 0, CFabric::kLevelFloor);
  CScanConvert::CPlacedBillboards placed;
  AppendPlacedXLabels(placed, base);
  AppendPlacedYLabels(placed, base);
  AppendPlacedZLabels(placed);
  placed.Paint2BackToFront(bundle);
}
