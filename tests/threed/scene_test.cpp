// The pieces together: SIN(X)*COS(Y) sampled over the default box and grid by slices, then drawn
// in the default pose: the surface passes through the box's centre, so the sketch's centre pixel
// shows the surface in its first colours (blue, cyan), and a turn of the pose changes the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "apps/threed/render.h"
#include "decimal/constants.h"
#include "decimal/convert.h"
#include "tests/formula/formula_support.h"
#include "ui/gfx/bitmap.h"

using namespace formulatest;

namespace {

zqObj Z, DzDx, DzDy;
TZQObj *Defn(long, long) { return Z.Get(); }
TZQObj *Ancillary(long, long k) { return (k == 0 ? DzDx : DzDy).Get(); }
uint32_t Brush(long, long, long c) { return c == 0 ? 0xFF0000u : 0xFFFF00u; }  // red in the low byte

zqreal Real(double v) {
  zqreal r;
  fDoubleToZQ(v, &r);
  return r;
}

// The pose of a turn about an axis (radians).
TQuaternion Turn(double ax, double ay, double az, double angle) {
  const double n = std::sqrt(ax * ax + ay * ay + az * az), s = std::sin(angle / 2) / n;
  return {Real(ax * s), Real(ay * s), Real(az * s), Real(std::cos(angle / 2))};
}

bool Never(void *) { return false; }

class Scene : public ::testing::Test {
 protected:
  void SetUp() override {
    state.UpdateModes();
    Z = Parsed(L"SIN(X)*COS(Y)");
    DzDx = Parsed(L"COS(X)*COS(Y)");
    DzDy = Parsed(L"-SIN(X)*SIN(Y)");
    access = CFormulaDorm::access_zeroes;
    access.flags = 2 << 1;
    access.GetDefn = Defn;
    access.GetAncillary = Ancillary;
    access.GetBrush = Brush;
    dorm.Set(&access, zqObj::Variable(L"X"), zqObj::Variable(L"Y"), 1);
    const zqreal four = ZQLit("4"), minus = ZQLit("-4");
    fabric = std::make_unique<CFabric>(C3Mapper({{minus, four}, {minus, four}, {minus, four}}, {40, 40}), dorm);
  }
  void TearDown() override { Z = DzDx = DzDy = zqObj(); }
  void Draw(const TQuaternion &pose) {
    ASSERT_TRUE(zed.EnableFor(target));
    for (long i = 0; i < target.width * target.height; ++i) target.pixels[i] = 0x00FFFFFF;
    const TTransformMatrices t = Matrices(pose, {165, 0}, 40, 40, ZQ_1);
    fabric->needle->Orient(*fabric, CFabric::CNeedle::OrderFor(t.view), false);
    CFabric::CRenderBundle bundle(*fabric, target, zed, {160 * 256, 110 * 256}, t, CFabric::StyleTwoSided, {5, 5});
    bundle.RenderScene();
  }
  unsigned Pixel(long x, long y) const { return target.pixels[y * target.width + x] & 0xFFFFFF; }

  CTestCalcState state;
  CFormulaDorm::TAccess access{};
  CFormulaDorm dorm;
  std::unique_ptr<CFabric> fabric;
  Cbitmap target{nullptr, 0, 0, 320, 219};
  CZedBuf zed;
};

TEST_F(Scene, ASampledSurfaceShowsInItsColoursAndTurnsWithThePose) {
  while (fabric->needle->Running()) fabric->needle->Slice(*fabric, Never, nullptr);
  const CFabric::CSurf &s = *fabric->surfaces[0];
  EXPECT_EQ(s.levels[fabric->Point(20, 20)], 0) << "the centre of the box lies on the surface";
  long stitched = 0;
  for (uint16_t n : s.cellNormals) stitched += n != hemi::kNoNormal;
  EXPECT_EQ(stitched, 40 * 40) << "every cell inside the box";

  const TQuaternion pose = Turn(3, 1, 1, 4.8);
  Draw(pose);
  const unsigned centre = Pixel(160, 110);
  EXPECT_EQ(centre >> 16, 0u) << std::hex << centre;
  EXPECT_GT(centre & 0xFF, 0u) << std::hex << centre;
  long column[219];
  for (long y = 0; y < 219; ++y) column[y] = Pixel(160, y);
  Draw(Turn(3, 1, 1, 5.2));
  long changed = 0;
  for (long y = 0; y < 219; ++y) changed += column[y] != long(Pixel(160, y));
  EXPECT_GT(changed, 5) << "the centre column after a turn";
}

}  // namespace
