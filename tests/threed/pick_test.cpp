// Picking: the nearest point of a triangle, the best code of a pick bitmap around a tap, and a pick
// map over sampled surfaces seen from above (the identity pose): the tapped pixel is found, its
// point lies in the tapped cell and z is the formula's value there; reach ends at 15 pixels; a
// preferred surface wins over a nearer pixel of another; the map is cut at the view's edges.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "apps/threed/pick.h"
#include "decimal/constants.h"
#include "decimal/convert.h"
#include "decimal/zq.h"
#include "tests/formula/formula_support.h"

using namespace formulatest;
using Pick = CFabric::CRenderBundle::CPick;
using Pickmap = CFabric::CRenderBundle::CPickmap;

namespace {

double D(const zqreal &v) { return ZQRealToDouble(&v); }

TEST(ToTriangle, ThePointOfTheTriangleNearestToAScreenPoint) {
  // The triangle (0,0) (100,0) (0,100) with depths 0, 1000, 2000.
  const TVector3<long> p0{0, 0, 0}, p1{100, 0, 1000}, p2{0, 100, 2000};
  struct {
    TVector2<long> point;
    double x, y, depth;
  } const cases[] = {
      {{20, 30}, 20, 30, 20 * 10 + 30 * 20},  // inside: itself
      {{-10, -10}, 0, 0, 0},                  // beyond the corner P0
      {{50, -40}, 50, 0, 500},                // below the edge P0 P1
      {{-30, 40}, 0, 40, 800},                // left of the edge P0 P2
      {{100, 100}, 50, 50, 1500},             // beyond the long edge
      {{200, -50}, 100, 0, 1000},             // beyond the corner P1
      {{-50, 300}, 0, 100, 2000},             // beyond the corner P2
  };
  for (const auto &c : cases) {
    const TVector3<zqreal> q = ToTriangle(p0, p1, p2, c.point);
    EXPECT_NEAR(D(q.x), c.x, 1e-9) << c.point.x << "," << c.point.y;
    EXPECT_NEAR(D(q.y), c.y, 1e-9) << c.point.x << "," << c.point.y;
    EXPECT_NEAR(D(q.z), c.depth, 1e-6) << c.point.x << "," << c.point.y;
  }
}

// The scan of a hand-filled pick bitmap of 31 x 31 around its centre (15, 15).
class PickScan : public ::testing::Test {
 protected:
  void SetUp() override {
    for (long i = 0; i < map.width * map.height; ++i) map.pixels[i] = Pick::kEmpty;
  }
  void Put(long x, long y, long surface) { map.pixels[y * map.width + x] = Pick::Code(surface, 3, 4, 1); }
  Pick Scan(long preferred) {
    Pick p(preferred, {15, 15});
    map.Clip(0, 0, map.width - 1, map.height - 1, &p, Pick::ScanPixelsCB, Cbitmap::OwnChildren);
    return p;
  }
  uint64_t Within15() {
    Pickmap::TWithin15 w{{15, 15}};
    map.Clip(0, 0, map.width - 1, map.height - 1, &w, Pickmap::TWithin15::ScanPixelsCB, Cbitmap::OwnChildren);
    return w.mask;
  }
  Cbitmap map{nullptr, 0, 0, 31, 31};
};

TEST_F(PickScan, ReachEndsAt15PixelsThoughTheSurfaceStillCountsForTheChoice) {
  Put(29, 15, 2);  // 14 pixels to the right
  Pick p = Scan(-1);
  EXPECT_EQ(Pick::SurfaceOf(p.code), 2u);
  EXPECT_EQ(p.found.x, 29);
  EXPECT_EQ(p.bestKey, 14 * 14 + Pick::kReach) << "any surface pays the same when none is preferred";
  EXPECT_EQ(p.code, Pick::Code(2, 3, 4, 1));

  SetUp();
  Put(30, 15, 2);  // 15 pixels: squared distance 225
  EXPECT_TRUE(Scan(-1).Searching()) << "nothing picked";
  EXPECT_EQ(Within15(), uint64_t(1) << 2) << "but within 15 for the chooser";
  Put(15, 0, 5);
  EXPECT_EQ(Within15(), (uint64_t(1) << 2) | (uint64_t(1) << 5));
}

TEST_F(PickScan, ThePreferredSurfaceEqualKeysAndTheEmptySurface) {
  Put(16, 15, 0);  // next to the tap
  Put(25, 15, 1);  // ten pixels away
  EXPECT_EQ(Scan(-1).found.x, 16);
  const Pick preferring = Scan(1);
  EXPECT_EQ(Pick::SurfaceOf(preferring.code), 1u) << "the preferred surface beats a closer pixel";
  EXPECT_EQ(preferring.found.x, 25);

  SetUp();
  Put(15, 18, 3);  // below, three pixels
  Put(12, 15, 4);  // left, three pixels: earlier in row order than the one below
  Put(15, 12, 6);  // above, three pixels: the first of the three in row order
  const Pick tie = Scan(-1);
  EXPECT_EQ(Pick::SurfaceOf(tie.code), 6u);
  EXPECT_EQ(tie.found.y, 12);

  SetUp();
  map.pixels[15 * map.width + 15] = Pick::Code(15, 1, 1, 0);  // surface 15 names no surface
  EXPECT_TRUE(Scan(-1).Searching());
  EXPECT_EQ(Within15(), 0u);
}

// Two planes over the box [-4, 4]^3 on a 40 x 40 grid seen from above: FZ1 = X*Y/4 + 1 (the first)
// and, where asked, FZ2 = -X.
zqObj Defns[2], Slopes[2][2];
TZQObj *Defn(long slot, long) { return Defns[slot].Get(); }
TZQObj *Ancillary(long slot, long k) { return Slopes[slot][k].Get(); }

class Picking : public ::testing::Test {
 protected:
  void Make(const wchar_t *second) {
    state.UpdateModes();
    Defns[0] = Parsed(L"X*Y/4+1");
    Slopes[0][0] = Parsed(L"Y/4");
    Slopes[0][1] = Parsed(L"X/4");
    if (second) {
      Defns[1] = Parsed(second);
      Slopes[1][0] = Parsed(L"-1");
      Slopes[1][1] = Parsed(L"0");
    }
    access = CFormulaDorm::access_zeroes;
    access.flags = 2 << 1;
    access.GetDefn = Defn;
    access.GetAncillary = Ancillary;
    dorm.Set(&access, zqObj::Variable(L"X"), zqObj::Variable(L"Y"), second ? 3 : 1);
    const zqreal four = ZQLit("4"), minus = ZQLit("-4");
    fabric = std::make_unique<CFabric>(C3Mapper({{minus, four}, {minus, four}, {minus, four}}, {40, 40}), dorm);
    while (fabric->needle->Running())
      fabric->needle->Slice(
          *fabric, [](void *) { return false; }, nullptr);
    t = Matrices({ZQ_0, ZQ_0, ZQ_0, ZQ_1}, {165, TPretA::kInverse}, 40, 40, ZQ_1);
  }
  void TearDown() override {
    for (int s = 0; s < 2; ++s) Defns[s] = Slopes[s][0] = Slopes[s][1] = zqObj();
  }
  // The columns of row y the surfaces cover in the view.
  std::pair<long, long> Covered(long y) {
    EXPECT_TRUE(zed.EnableFor(view));
    for (long i = 0; i < view.width * view.height; ++i) view.pixels[i] = 0x00FFFFFF;
    CFabric::CRenderBundle bundle(*fabric, view, zed, {view.width * 128, view.height * 128}, t, 0, {1, 1});
    bundle.RenderScene();
    long first = -1, last = -1;
    for (long x = 0; x < view.width; ++x)
      if ((view.pixels[y * view.width + x] & 0xFFFFFF) != 0xFFFFFF) {
        if (first < 0) first = x;
        last = x;
      }
    return {first, last};
  }

  CTestCalcState state;
  CFormulaDorm::TAccess access{};
  CFormulaDorm dorm;
  std::unique_ptr<CFabric> fabric;
  TTransformMatrices t{};
  Cbitmap view{nullptr, 0, 0, 320, 219};
  CZedBuf zed;
};

TEST_F(Picking, ATapOnATriangleFindsItsPixelAndThePointOfTheSurfaceThere) {
  Make(nullptr);
  const Pix tap{200, 80};
  Pickmap map(*fabric, view, zed, t, tap);
  EXPECT_EQ(map.corner.x, 185);
  EXPECT_EQ(map.tap.x, 15);
  const auto picked = map.Picked(-1);
  ASSERT_EQ(picked.surface, 0);
  // From above, x grows to the right and y upward, 165 pixels for the 8 units of each axis.
  const double x = D(picked.x), y = D(picked.y);
  EXPECT_NEAR(x, (tap.x + 0.5 - 160) * 8 / 165, 8.0 / 165);
  EXPECT_NEAR(y, (109.5 - tap.y - 0.5) * 8 / 165, 8.0 / 165);
  // z is the formula's own value at the point, to 12 digits.
  const zqreal z = zq::Add(zq::Div(zq::Mul(picked.x, picked.y), ZQLit("4")), ZQ_1);
  EXPECT_NEAR(D(picked.z), D(z), 1e-11 * std::fabs(D(z)));
}

TEST_F(Picking, ReachAroundTheSurfacesEdgeAndThePreferredSurface) {
  Make(L"-X");
  const long row = 100;
  const auto [first, last] = Covered(row);
  ASSERT_GT(last, first);
  // At the right end of the row FZ1 lies above FZ2, so it is what the view shows.
  EXPECT_EQ(Pickmap(*fabric, view, zed, t, {last + 14, row}).Picked(-1).surface, 0);
  Pickmap beyond(*fabric, view, zed, t, {last + 15, row});
  EXPECT_EQ(beyond.Picked(-1).surface, -1);
  EXPECT_EQ(beyond.Within15(), 1u);

  // Left of x = -0.9 FZ2 is the nearer; preferring FZ1 picks FZ1 across the crossing.
  const long left = 130;
  Pickmap near(*fabric, view, zed, t, {left, row});
  EXPECT_EQ(near.Picked(-1).surface, 1);
  const auto preferred = near.Picked(0);
  EXPECT_EQ(preferred.surface, 0);
  EXPECT_GT(D(preferred.x), -1.0) << "a point of FZ1 where it is the nearer";
  EXPECT_EQ(near.Within15(), 3u);
}

TEST_F(Picking, ThePickBitmapIsCutAtTheViewsEdges) {
  Make(nullptr);
  const struct {
    Pix at, corner, tap;
    long width, height;
  } cases[] = {
      {{3, 4}, {0, 0}, {3, 4}, 19, 20},
      {{318, 217}, {303, 202}, {15, 15}, 17, 17},
      {{100, 100}, {85, 85}, {15, 15}, 31, 31},
  };
  for (const auto &c : cases) {
    Pickmap map(*fabric, view, zed, t, c.at);
    EXPECT_EQ(map.corner.x, c.corner.x);
    EXPECT_EQ(map.corner.y, c.corner.y);
    EXPECT_EQ(map.tap.x, c.tap.x);
    EXPECT_EQ(map.tap.y, c.tap.y);
    EXPECT_EQ(map.bitmap->width, c.width);
    EXPECT_EQ(map.bitmap->height, c.height);
  }
  // The corner's map sees nothing there: the box is in the middle.
  EXPECT_EQ(Pickmap(*fabric, view, zed, t, {3, 4}).Picked(-1).surface, -1);
}

}  // namespace
