// The sampling needle: the order of its walk, the work at a point (z, slopes symbolic or by
// differences, the packed normal), the crossings of the box's floor and ceiling, the cells it
// stitches and the slices it works in.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "apps/threed/fabric.h"
#include "decimal/constants.h"
#include "decimal/packed.h"
#include "tests/formula/formula_support.h"

using namespace formulatest;

namespace {

// The formula of slot 0 and its two slopes (null: none, read as not a number).
struct TFakeSurface {
  zqObj z, dzdx, dzdy;
};
TFakeSurface *Fake = nullptr;

TZQObj *FakeDefn(long, long) { return Fake->z.Get(); }
TZQObj *FakeAncillary(long, long k) { return (k == 0 ? Fake->dzdx : Fake->dzdy).Get(); }

class Needle : public ::testing::Test {
 protected:
  void SetUp() override {
    state.UpdateModes();
    Fake = &surface;
    access = CFormulaDorm::access_zeroes;
    access.flags = 2 << 1;  // two ancillary formulas
    access.GetDefn = FakeDefn;
    access.GetAncillary = FakeAncillary;
  }
  void TearDown() override { Fake = nullptr; }

  // A fabric of the formula over the window, grid cells each way.
  CFabric &Make(const wchar_t *z, const wchar_t *dzdx, const wchar_t *dzdy, const T3Rect &window,
                TVector2<uint32_t> grid) {
    surface.z = Parsed(z);
    surface.dzdx = dzdx ? Parsed(dzdx) : zqObj();
    surface.dzdy = dzdy ? Parsed(dzdy) : zqObj();
    dorm.Set(&access, zqObj::Variable(L"X"), zqObj::Variable(L"Y"), 1);
    fabric = std::make_unique<CFabric>(C3Mapper(window, grid), dorm);
    return *fabric;
  }
  // The points in the order their levels are written, to the end of the walk.
  std::vector<std::pair<uint64_t, uint64_t>> Walk(CFabric &f) {
    std::vector<std::pair<uint64_t, uint64_t>> order;
    zqObj::CEvalAccel accel;
    CFabric::CSurf &s = *f.surfaces[0];
    for (int guard = 0; guard < 1000 && f.needle->Running(); ++guard) {
      std::vector<int16_t> before = s.levels;
      f.needle->Step(f, accel);
      for (size_t k = 0; k < before.size(); ++k)
        if (before[k] != s.levels[k]) order.emplace_back(k % f.nx, k / f.nx);
    }
    return order;
  }

  CTestCalcState state;
  TFakeSurface surface;
  CFormulaDorm::TAccess access{};
  CFormulaDorm dorm;
  std::unique_ptr<CFabric> fabric;
};

const T3Rect kUnit{{ZQ_0, ZQ_1}, {ZQ_0, ZQ_1}, {ZQ_N1, ZQ_1}};
using Points = std::vector<std::pair<uint64_t, uint64_t>>;

TEST_F(Needle, TheDefaultWalkInterleavesTheFirstTwoRowsAndStitchesTheCellLast) {
  CFabric &f = Make(L"X+Y", L"1", L"1", kUnit, {1, 1});
  ASSERT_TRUE(f.needle->Running());
  zqObj::CEvalAccel accel;
  Points order;
  CFabric::CSurf &s = *f.surfaces[0];
  while (f.needle->Running()) {
    const std::vector<int16_t> before = s.levels;
    EXPECT_EQ(s.cellNormals[0], hemi::kNoNormal) << "not before the fourth point";
    f.needle->Step(f, accel);
    for (size_t k = 0; k < before.size(); ++k)
      if (before[k] != s.levels[k]) order.emplace_back(k % f.nx, k / f.nx);
  }
  EXPECT_EQ(order, (Points{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
  EXPECT_NE(s.cellNormals[0], hemi::kNoNormal) << "stitched at the fourth point";
  EXPECT_EQ(s.levels[f.Point(1, 1)], CFabric::LevelAbove) << "X+Y = 2 lies above the box";
  EXPECT_EQ(s.levels[f.Point(1, 0)], 509) << "X+Y = 1 on its ceiling";
}

TEST_F(Needle, ABackwardWalkStartsAtTheFarEnd) {
  CFabric &f = Make(L"0", L"0", L"0", kUnit, {2, 1});
  // y inner, both backward.
  ASSERT_TRUE(f.needle->Orient(f, 0, true));
  EXPECT_EQ(Walk(f), (Points{{2, 1}, {1, 1}, {2, 0}, {1, 0}, {0, 1}, {0, 0}}));
  ASSERT_TRUE(f.needle->Orient(f, CFabric::CNeedle::kXInner, true));
  EXPECT_TRUE(Walk(f).empty()) << "every point is sampled already";
}

TEST_F(Needle, TheOrderOfAViewStartsAtItsFarCorner) {
  // {view's depth column x, y; order}
  const struct {
    long dx, dy;
    unsigned order;
  } cases[] = {{5, 3, 0},
               {-5, 3, CFabric::CNeedle::kXForward},
               {1, -3, CFabric::CNeedle::kYForward | CFabric::CNeedle::kXInner},
               {0, 0, CFabric::CNeedle::kDefaultOrder}};
  for (const auto &c : cases) {
    const int64_t view[3][3] = {{0, 0, c.dx}, {0, 0, c.dy}, {0, 0, 1}};
    EXPECT_EQ(CFabric::CNeedle::OrderFor(view), c.order) << c.dx << "," << c.dy;
  }
}

// Without symbolic slopes the needle takes central differences two fine units either side.
TEST_F(Needle, MissingSlopesComeFromDifferences) {
  const T3Rect window{{ZQLit("-4"), ZQLit("4")}, {ZQLit("-4"), ZQLit("4")}, {ZQLit("-20"), ZQLit("20")}};
  CFabric &f = Make(L"X^2", nullptr, nullptr, window, {4, 4});
  Walk(f);
  const CFabric::CSurf &s = *f.surfaces[0];
  // x = -2 at i = 1: the slope is -4 exactly by the central difference of X^2.
  EXPECT_EQ(s.normals[f.Point(1, 2)], hemi::HemiFrom(ZQLit("4"), ZQ_0));
  EXPECT_EQ(s.normals[f.Point(2, 2)], hemi::HemiFrom(ZQ_0, ZQ_0));
  EXPECT_EQ(s.levels[f.Point(0, 0)], 407) << "16 of 20";
}

// z = 10 X - 5 rises from below the box (-5) to above it (5) along x: the edge records the floor
// crossing at x = 0.4 first, then the ceiling at 0.6, in 1/256 from the lower-index end.
TEST_F(Needle, AnEdgeThroughTheBoxRecordsBothCrossings) {
  CFabric &f = Make(L"10*X-5", L"10", L"0", kUnit, {1, 1});
  Walk(f);
  const CFabric::CSurf &s = *f.surfaces[0];
  EXPECT_EQ(s.levels[f.Point(0, 0)], CFabric::LevelBelow);
  EXPECT_EQ(s.levels[f.Point(1, 0)], CFabric::LevelAbove);
  const CFabric::TEdge &e = s.xEdges[f.Cell(0, 0)];
  EXPECT_EQ(e[0], 103) << "the floor";
  EXPECT_EQ(e[3], 154) << "the ceiling";
  // The cell's part inside the box: the centroid of the four crossings (103 and 154 on both x
  // edges) at (129, 128), and the level of z there (0.039).
  const CFabric::TCellRecord &r = s.cellRecords[f.Cell(0, 0)];
  EXPECT_EQ(r[2], 129);
  EXPECT_EQ(r[3], 128);
  EXPECT_EQ(int16_t(r[0] << 8 | r[1]), 20);
  EXPECT_NE(s.cellNormals[f.Cell(0, 0)], hemi::kNoNormal);
}

TEST_F(Needle, ACellWithAnUndefinedCornerIsLeftOut) {
  const T3Rect window{{ZQ_N1, ZQ_1}, {ZQ_0, ZQ_1}, {ZQ_N1, ZQ_1}};
  CFabric &f = Make(L"\u221A(X)", nullptr, L"0", window, {2, 1});
  Walk(f);
  const CFabric::CSurf &s = *f.surfaces[0];
  EXPECT_EQ(s.levels[f.Point(0, 0)], CFabric::LevelUndefined) << "the root of -1";
  EXPECT_EQ(s.cellNormals[f.Cell(0, 0)], hemi::kNoNormal);
  EXPECT_NE(s.cellNormals[f.Cell(1, 0)], hemi::kNoNormal);
}

bool Always(void *) { return true; }
bool Never(void *) { return false; }

TEST_F(Needle, ASliceGivesWayAtOnceAndOtherwiseRunsToTheEnd) {
  CFabric &f = Make(L"X*Y", L"Y", L"X", kUnit, {2, 2});
  const CFabric::CSurf &s = *f.surfaces[0];
  f.needle->Slice(f, Always, nullptr);
  EXPECT_NE(s.heights[0], CFabric::PZQ_Uncomputed) << "one evaluation";
  EXPECT_EQ(s.levels[0], CFabric::LevelUnsampled) << "and no more";
  f.needle->Slice(f, Never, nullptr);
  EXPECT_FALSE(f.needle->Running());
  for (int16_t level : s.levels) EXPECT_GE(level, CFabric::LevelBelow);
  f.needle->Slice(f, Never, nullptr);  // an ended walk evaluates nothing
  EXPECT_FALSE(f.needle->Running());
}

}  // namespace
