// The box around an empty fabric over [-4, 4] on every axis and a 40 x 40 grid, drawn into a white
// bitmap the size of the sketch: which edges each pass draws and where the frontmost corner lies
// for two poses, the floor tinting what lies under it or over it, grid lines that follow the
// ticks, the key axes in their colours, and the labels' anchors beside the box.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "apps/threed/box.h"
#include "apps/threed/labels.h"
#include "apps/threed/ticks.h"
#include "decimal/constants.h"
#include "decimal/convert.h"
#include "tests/formula/formula_support.h"
#include "ui/gfx/bitmap.h"

using namespace formulatest;

namespace {

using TBox = CFabric::CRenderBundle::CBox;
constexpr unsigned kWhite = 0xFFFFFF, kFrame = 0x123456, kLines = 0xFF0000, kAxes = 0x00FF00;
constexpr int64_t kPixel = int64_t(1) << 19;

zqreal Real(double v) {
  zqreal r;
  fDoubleToZQ(v, &r);
  return r;
}

TQuaternion Turn(double ax, double ay, double az, double angle) {
  const double n = std::sqrt(ax * ax + ay * ay + az * az), s = std::sin(angle / 2) / n;
  return {Real(ax * s), Real(ay * s), Real(az * s), Real(std::cos(angle / 2))};
}

// The app's default pose, seen from above, and one nearly upside down.
const TQuaternion kAbove = Turn(3, 1, 1, 4.8);
const TQuaternion kBelow = Turn(1, 0.2, 0.1, 2.9);

class Box : public ::testing::Test {
 protected:
  void SetUp() override {
    state.UpdateModes();
    access = CFormulaDorm::access_zeroes;
    dorm.Set(&access, zqObj::Variable(L"X"), zqObj::Variable(L"Y"), 0);
    const zqreal four = ZQLit("4"), minus = ZQLit("-4");
    fabric = std::make_unique<CFabric>(C3Mapper({{minus, four}, {minus, four}, {minus, four}}, {40, 40}), dorm);
    CFabric::CPlumage &p = fabric->plumage;
    p.frame = kFrame;
    p.lines = kLines;
    p.axes = kAxes;
    p.zSide = 0x252525;
    p.keyAxes[0] = 0xFF0000;
    p.keyAxes[1] = 0x00FF00;
    p.keyAxes[2] = 0x0000FF;
  }
  // A bundle for the pose over a white target, the ticks placed for the flags and spacing.
  std::unique_ptr<CFabric::CRenderBundle> Bundle(const TQuaternion &pose, uint32_t flags,
                                                 const zqreal &spacing = ZQ_1) {
    for (long i = 0; i < target.width * target.height; ++i) target.pixels[i] = kWhite;
    fabric->plumage.flags = flags;
    const zqreal h = spacing;
    fabric->ticks->spacing = {h, h, h};
    fabric->ticks->Place(flags, fabric->chart);
    t = Matrices(pose, {165, 0}, 40, 40, ZQ_1);
    return std::make_unique<CFabric::CRenderBundle>(
        *fabric, target, zed, CFabric::CRenderBundle::CStaging2{160 * 256, 109 * 256}, t, 0, TVector2<uint32_t>{1, 1});
  }
  unsigned Pixel(long x, long y) const { return target.pixels[y * target.width + x] & 0xFFFFFF; }
  // Whether the colour shows within a pixel of the point.
  bool Near(const TBox::V3 &p, unsigned colour) const {
    const long x = long(std::lround(double(p.x) / double(kPixel))), y = long(std::lround(double(p.y) / double(kPixel)));
    for (long dy = -1; dy <= 1; ++dy)
      for (long dx = -1; dx <= 1; ++dx) {
        const long px = x + dx, py = y + dy;
        if (px >= 0 && py >= 0 && px < target.width && py < target.height && Pixel(px, py) == colour) return true;
      }
    return false;
  }
  static TBox::V3 Mid(const TBox::V3 &a, const TBox::V3 &b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
  }
  long Count(unsigned colour) const {
    long n = 0;
    for (long i = 0; i < target.width * target.height; ++i) n += (target.pixels[i] & 0xFFFFFF) == colour;
    return n;
  }

  CTestCalcState state;
  CFormulaDorm::TAccess access{};
  CFormulaDorm dorm;
  std::unique_ptr<CFabric> fabric;
  TTransformMatrices t{};
  Cbitmap target{nullptr, 0, 0, 320, 219};
  CZedBuf zed;
};

TEST_F(Box, NineEdgesBehindTheSurfacesAndThreeAtTheFrontmostCornerAfterThem) {
  for (const TQuaternion &pose : {kAbove, kBelow, Turn(0.2, 0.3, 1, 2.5)}) {
    auto bundle = Bundle(pose, TBox::kFrameRear);
    TBox box(*bundle);
    // Corner 0 is the rearmost and corner 7 the frontmost, whichever corner comes to the front.
    for (int c = 1; c < 7; ++c) {
      EXPECT_GT(box.Corner(0).z, box.Corner(c).z) << c;
      EXPECT_LT(box.Corner(7).z, box.Corner(c).z) << c;
    }
    box.RenderBack();
    EXPECT_TRUE(Near(Mid(box.Corner(0), box.Corner(1)), kFrame));
    EXPECT_TRUE(Near(Mid(box.Corner(4), box.Corner(6)), kFrame));
    EXPECT_FALSE(Near(Mid(box.Corner(7), box.Corner(6)), kFrame)) << "the front edges wait for the front pass";
    box.RenderFront();
    EXPECT_FALSE(Near(Mid(box.Corner(7), box.Corner(6)), kFrame)) << "not asked for";

    auto front = Bundle(pose, TBox::kFrameFront);
    TBox box2(*front);
    box2.RenderBack();
    EXPECT_EQ(Count(kFrame), 0);
    box2.RenderFront();
    for (int c : {6, 5, 3}) EXPECT_TRUE(Near(Mid(box2.Corner(7), box2.Corner(c)), kFrame)) << c;
    EXPECT_FALSE(Near(Mid(box2.Corner(0), box2.Corner(1)), kFrame));
  }
}

TEST_F(Box, TheFloorTintsWhatLiesUnderItFromAboveAndWhatLiesOverItFromBelow) {
  const unsigned tint = ((0x25u * (256 - 0x60) + 0xFFu * 0x60) / 256) * 0x010101u;
  for (const bool fromAbove : {true, false}) {
    auto bundle = Bundle(fromAbove ? kAbove : kBelow, TBox::kWallsFloor);
    TBox box(*bundle);
    const bool above = box.SeenFromAbove();
    EXPECT_EQ(above, fromAbove);
    // The middle of the floor: the corners 0, 4, 6 and 2 from above, 1, 5, 7 and 3 from below.
    const TBox::V3 middle = above ? Mid(box.Corner(0), box.Corner(6)) : Mid(box.Corner(1), box.Corner(7));
    box.RenderBack();
    EXPECT_EQ(Near(middle, tint), above) << "before the surfaces only from above";
    for (long i = 0; i < target.width * target.height; ++i) target.pixels[i] = kWhite;
    box.RenderFront();
    EXPECT_EQ(Near(middle, tint), !above) << "after the surfaces only from below";
  }
}

TEST_F(Box, GridLinesFollowTheTicksAndTooFineASpacingLeavesTheAxesAlone) {
  const uint32_t flags = TBox::kLinesRear | TBox::kAxesRear;
  auto bundle = Bundle(kAbove, flags);
  TBox(*bundle).RenderBack();
  const long lines = Count(kLines), axes = Count(kAxes);
  EXPECT_GT(lines, 1000) << "a line a unit on three faces";
  EXPECT_GT(axes, 100);
  auto fine = Bundle(kAbove, flags, ZQLit("0.25"));
  TBox(*fine).RenderBack();
  EXPECT_EQ(Count(kLines), 0) << "41 ticks an axis are too many";
  EXPECT_EQ(Count(kAxes), axes) << "the axes at 0 stay";
}

TEST_F(Box, TheKeyAxesStandAtTheirCornerInTheirColours) {
  fabric->labels->key.Prep({L"X", L"Y", L"Z"}, 0);
  auto bundle = Bundle(kAbove, TBox::kKeyAxes);
  TBox(*bundle).RenderFront();
  for (unsigned colour : {0xFF0000u, 0x00FF00u, 0x0000FFu}) {
    long near = 0, far = 0;
    for (long y = 0; y < target.height; ++y)
      for (long x = 0; x < target.width; ++x) {
        if (Pixel(x, y) != colour) continue;
        (std::abs(x - 26) <= 30 && std::abs(y - 26) <= 30 ? near : far) += 1;
      }
    EXPECT_GT(near, 3) << std::hex << colour;
    EXPECT_EQ(far, 0) << std::hex << colour;
  }
}

TEST_F(Box, LabelsSitTenPixelsOutsideTheirEdgeAndTheZLabelsRightOfTheBox) {
  auto bundle = Bundle(kAbove, TBox::kLabels);
  TBox box(*bundle);
  const int64_t tx = 160 * kPixel;
  struct {
    TBox::V3 point, direction;
    double dx, dy;
  } const cases[] = {
      {{40 * kPixel, 0, 0}, {0, 30 * kPixel, 0}, 10, 0},
      {{-40 * kPixel, 0, 0}, {0, 30 * kPixel, 0}, -10, 0},
      {{0, 40 * kPixel, 0}, {30 * kPixel, 0, 0}, 0, 10},
  };
  for (const auto &c : cases) {
    const TBox::V3 a = box.Anchor(c.point, c.direction);
    EXPECT_NEAR(double(a.x - tx - c.point.x) / double(kPixel), c.dx, 0.01);
    EXPECT_NEAR(double(a.y - 109 * kPixel - c.point.y) / double(kPixel), c.dy, 0.01);
  }
  std::vector<std::wstring> texts = {L"X", L"Y", L"Z", L"-4", L"4", L"-4", L"4", L"-4", L"4"};
  fabric->labels->box.Prep(texts, 3);
  for (const TQuaternion &pose : {kAbove, kBelow, Turn(0.2, 0.3, 1, 2.5)}) {
    auto b = Bundle(pose, TBox::kLabels);
    TBox turned(*b);
    CScanConvert::CPlacedBillboards placed;
    turned.AppendPlacedZLabels(placed);
    ASSERT_EQ(placed.count, 3);
    // The name near the edge's middle; the ends follow the edge up and down.
    const CScanConvert::CPlacedBillboard &name = placed.placed[0];
    EXPECT_GT(name.x + name.board.Height() / 2, 160) << "right of the box's centre";
  }
}

}  // namespace
