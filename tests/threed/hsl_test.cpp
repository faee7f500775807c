// The integer colour model: RGB to hue, saturation and lightness and back, the stepper along a
// gradient with its ways round the hue circle, and the surfaces' colour tables made with it.
#include <gtest/gtest.h>

#include <vector>

#include "kit/formula/brush.h"
#include "apps/threed/fabric.h"
#include "apps/threed/hsl.h"

namespace {

TEST(HSL, FromRGB) {
  const struct {
    uint32_t rgb;
    int64_t hue, saturation, lightness;
  } cases[] = {
      {0xFF0000, 0, 16320, 8192},     {0x00FF00, 0x8000, 16320, 8192}, {0x0000FF, 0x10000, 16320, 8192},
      {0xFFA500, 10601, 16320, 8192}, {0x808080, 0, 0, 8224},          {0xFF00FF, 0x14000, 16320, 8192},
  };
  for (const auto &c : cases) {
    const CHSL h(c.rgb);
    EXPECT_EQ(h.hue, c.hue) << std::hex << c.rgb;
    EXPECT_EQ(h.saturation, c.saturation) << std::hex << c.rgb;
    EXPECT_EQ(h.lightness, c.lightness) << std::hex << c.rgb;
  }
}

TEST(HSL, TheDefaultColoursRoundTrip) {
  for (uint32_t rgb : ColorLoop) EXPECT_EQ(CHSL(rgb).Color(), rgb) << std::hex << rgb;
  for (uint32_t rgb : {0x000000u, 0xFFFFFFu, 0x123456u, 0x7F7F7Fu})
    EXPECT_EQ(CHSL(rgb).Color(), rgb) << std::hex << rgb;
}

TEST(HSL, StepsRoundTheHueCircle) {
  const CHSL red(0xFF0000), blue(0x0000FF);
  // {trip, the middle of two steps}
  const struct {
    unsigned trip;
    uint32_t middle;
  } cases[] = {{CHSL::CStepper::TripShorter, 0xFF00FF}, {CHSL::CStepper::TripUp, 0x00FF00}};
  for (const auto &c : cases) {
    CHSL::CStepper s(red, blue, 2, c.trip);
    uint32_t out[3];
    EXPECT_EQ(s.FillAndStep(2, out), 0x0000FFu) << c.trip;
    EXPECT_EQ(out[0], 0xFF0000u);
    EXPECT_EQ(out[1], c.middle) << c.trip;
  }
  // Equal hues: a full turn with the turning trip, none with the other.
  CHSL::CStepper turning(red, CHSL(0x800000), 3, CHSL::CStepper::TripUpTurning), still(red, CHSL(0x800000), 3, 1);
  EXPECT_EQ(turning.dHue * 3, CHSL::CStepper::kFull - CHSL::CStepper::kFull % 3);
  EXPECT_EQ(still.dHue, 0);
  // From grey only lightness changes.
  CHSL::CStepper greys(CHSL(0x202020), CHSL(0xE0E0E0), 4, 0), fromGrey(CHSL(0x808080), red, 4, 0);
  EXPECT_EQ(greys.dHue, 0);
  EXPECT_EQ(greys.dSaturation, 0);
  EXPECT_EQ(fromGrey.hue, 0);
  EXPECT_EQ(fromGrey.dHue, 0);
  uint32_t one[1];
  CHSL::CStepper(red, blue, 0, 0).FillAndStep(0, one);
  EXPECT_EQ(one[0], 0xFF0000u) << "count 0 writes one colour";
}

TEST(HSL, TheSurfaceColourTables) {
  const T3Rect box{{ZQ_0, ZQ_1}, {ZQ_0, ZQ_1}, {ZQ_0, ZQ_1}};
  CFormulaDorm dorm;
  CFabric f(C3Mapper(box, {1, 1}), dorm);
  CFabric::CSurf s(f);
  s.brushes[0] = 0xFF0000;
  s.brushes[1] = 0x0000FF;
  s.FillColors(CFabric::StyleTwoSided);
  EXPECT_EQ(s.colours, (std::vector<uint32_t>{0xFF0000, 0x0000FF}));
  s.FillColors(CFabric::StyleElevation);
  ASSERT_EQ(s.colours.size(), CFabric::kGradient);
  EXPECT_EQ(s.colours[0], 0xFF0000u);
  EXPECT_EQ(s.colours[255], 0x0000FFu);
  EXPECT_EQ(s.colours[128] & 0x00FF00, 0u) << "through magenta, the shorter way";
  s.FillColors(CFabric::StyleSlope);
  EXPECT_EQ(s.colours[0], 0x0000FFu) << "from colour 1";
  EXPECT_EQ(s.colours[255], 0xFF0000u);
}

}  // namespace
