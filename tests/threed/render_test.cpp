// Drawing the surfaces of a fabric for a pose: a flat surface seen from above fills its square of
// the box with no gap, a cell with a corner without a value is left out, the elevation colouring
// takes the ends of its gradient at the floor and the ceiling, and the two sides show their own
// colours.
#include <gtest/gtest.h>

#include <memory>

#include "apps/threed/render.h"
#include "decimal/constants.h"
#include "ui/gfx/bitmap.h"

namespace {

constexpr long kSide = 64;
constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF;

class Render : public ::testing::Test {
 protected:
  // A fabric of 4 x 4 cells with one flat surface at the level.
  void SetUp() override {
    const T3Rect box{{ZQ_N1, ZQ_1}, {ZQ_N1, ZQ_1}, {ZQ_N1, ZQ_1}};
    fabric = std::make_unique<CFabric>(C3Mapper(box, {4, 4}), dorm);
    fabric->surfaces.push_back(std::make_unique<CFabric::CSurf>(*fabric));
    surf().brushes[0] = kRed;
    surf().brushes[1] = kBlue;
    Flat(0);
  }
  CFabric::CSurf &surf() { return *fabric->surfaces[0]; }
  void Flat(int16_t level) {
    std::fill(surf().levels.begin(), surf().levels.end(), level);
    std::fill(surf().normals.begin(), surf().normals.end(), 0);
    std::fill(surf().cellNormals.begin(), surf().cellNormals.end(), 0);
  }
  // Draws the scene in the style, from above (or from below: turned half round x), the box 40
  // pixels wide in the middle of the target.
  void Draw(unsigned style, bool fromBelow = false) {
    for (long i = 0; i < kSide * kSide; ++i) target.pixels[i] = 0;
    ASSERT_TRUE(zed.EnableFor(target));
    const TQuaternion pose = fromBelow ? TQuaternion{ZQ_1, ZQ_0, ZQ_0, ZQ_0} : TQuaternion{ZQ_0, ZQ_0, ZQ_0, ZQ_1};
    const TTransformMatrices t = Matrices(pose, {40, 0}, 4, 4, ZQ_1);
    CFabric::CRenderBundle bundle(*fabric, target, zed, {kSide * 128, kSide * 128}, t, style, {1, 1});
    bundle.RenderScene();
  }
  unsigned Pixel(long x, long y) const { return target.pixels[y * kSide + x]; }

  CFormulaDorm dorm;
  std::unique_ptr<CFabric> fabric;
  Cbitmap target{nullptr, 0, 0, kSide, kSide};
  CZedBuf zed;
};

TEST_F(Render, AFlatSurfaceFromAboveFillsItsSquare) {
  Draw(CFabric::StyleTwoSided);
  for (long y = 0; y < kSide; ++y)
    for (long x = 0; x < kSide; ++x) {
      const unsigned p = Pixel(x, y);
      const bool within = x >= 13 && x < 51 && y >= 13 && y < 51, outside = x < 11 || x > 53 || y < 11 || y > 53;
      if (within) {
        EXPECT_GT(p >> 16, 0u) << x << "," << y << ": no gap, in colour 0";
        EXPECT_EQ(p & 0xFF, 0u) << x << "," << y;
      }
      if (outside) {
        EXPECT_EQ(p, 0u) << x << "," << y;
      }
    }
  EXPECT_EQ(Pixel(20, 20), Pixel(40, 45)) << "one flat shade";
}

TEST_F(Render, FromBelowTheOtherSideShowsColour1) {
  Draw(CFabric::StyleTwoSided, true);
  EXPECT_EQ(Pixel(32, 32) >> 16, 0u);
  EXPECT_GT(Pixel(32, 32) & 0xFF, 0u);
}

TEST_F(Render, ACellWithACornerWithoutAValueIsLeftOut) {
  // The point (0, 0) has no value: the cell at the corner of the box is a hole, the others stay.
  surf().levels[fabric->Point(0, 0)] = CFabric::LevelUndefined;
  Draw(CFabric::StyleTwoSided);
  long corner = 0, elsewhere = 0;
  for (long y = 13; y < 51; ++y)
    for (long x = 13; x < 51; ++x) (Pixel(x, y) != 0 ? elsewhere : corner) += 1;
  EXPECT_GT(corner, 64) << "the cell of 10 x 10 pixels";
  EXPECT_LT(corner, 120);
  EXPECT_GT(elsewhere, 38 * 38 - 120);
}

TEST_F(Render, AWholeCellAboveTheBoxIsNotDrawn) {
  Flat(CFabric::LevelAbove);
  Draw(CFabric::StyleTwoSided);
  for (long i = 0; i < kSide * kSide; ++i) ASSERT_EQ(target.pixels[i], 0u) << i;
}

TEST_F(Render, TheElevationColouringRunsFromTheFloorToTheCeiling) {
  surf().colours.assign(CFabric::kGradient, kRed);
  surf().colours[0] = 0x00FF00;
  surf().colours[255] = kBlue;
  surf().coloursStyle = CFabric::StyleElevation;
  // {level, the channel mask that shows}
  const struct {
    int16_t level;
    uint32_t mask;
  } cases[] = {{CFabric::kLevelFloor, 0x00FF00}, {CFabric::kLevelCeiling, 0x0000FF}, {0, 0xFF0000}};
  for (const auto &c : cases) {
    Flat(c.level);
    Draw(CFabric::StyleElevation);
    const unsigned p = Pixel(32, 32);
    EXPECT_NE(p & c.mask, 0u) << c.level;
    EXPECT_EQ(p & ~c.mask & 0xFFFFFF, 0u) << c.level;
  }
}

TEST_F(Render, TheCheckerboardAlternatesCellByCell) {
  Draw(CFabric::StyleCheckerboard);
  // Cells of 10 pixels from x = 12 and up from y = 52: (0, 0) and (1, 1) in colour 0, (1, 0) in
  // colour 1.
  const auto centre = [&](long i, long k) { return Pixel(12 + 10 * i + 5, 52 - 10 * k - 5); };
  EXPECT_GT(centre(0, 0) >> 16, 0u);
  EXPECT_EQ(centre(0, 0) & 0xFF, 0u);
  EXPECT_GT(centre(1, 0) & 0xFF, 0u);
  EXPECT_EQ(centre(1, 0) >> 16, 0u);
  EXPECT_GT(centre(1, 1) >> 16, 0u);
  EXPECT_EQ(centre(1, 1) & 0xFF, 0u);
}

}  // namespace
