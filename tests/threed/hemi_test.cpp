// Packed normals: the codes of the lattice directions, their integer and unit forms, and the codes
// of slopes that are not numbers or infinite.
#include <gtest/gtest.h>

#include <cstdlib>

#include "apps/threed/hemi.h"
#include "decimal/constants.h"

namespace {

using namespace hemi;

TEST(PackedNormals, CodesOfSlopes) {
  const struct {
    zqreal x, y;
    uint16_t code;
  } cases[] = {
      {ZQ_0, ZQ_0, 0},                    // straight up
      {ZQ_1, ZQ_0, 72},                   // the edge of triangle 0
      {ZQ_N1, ZQ_0, 0x8000 + 72},         // negative x
      {ZQ_0, ZQ_N1, 0x6000 + 72},         // negative y, swapped
      {ZQ_p5, ZQ_2, 0x2F28},              // swapped to (2, 0.5): triangle 1, h 36, f 18
      {ZQ_NaN, ZQ_0, kNoNormal},          // no normal
      {ZQ_0, ZQ_NaN, kNoNormal},          //
      {ZQ_PInf, ZQ_0, kEntries},          // the steepest along x
      {ZQ_NInf, ZQ_PInf, 0x8000 + 5474},  // as steep both ways: triangle 2, (72, 0)
  };
  for (const auto &c : cases) {
    const uint16_t code = HemiFrom(c.x, c.y);
    EXPECT_EQ(code, c.code) << std::hex << c.code;
    EXPECT_LE(code & 0x1FFF, kNoNormal);
  }
}

TEST(PackedNormals, UnitVectors) {
  const struct {
    uint16_t code;
    TUnit unit;
  } cases[] = {
      {0, {0, 0, 255}},         {72, {180, 0, 180}}, {0x8000 + 72, {-180, 0, 180}}, {0x2000 + 72, {0, 180, 180}},
      {kNoNormal, {0, 0, 255}},  // read as straight up
      {kEntries, {255, 0, 0}},   // triangle 1, h 0: straight along x
  };
  for (const auto &c : cases) {
    const TUnit u = FromHemi(c.code);
    EXPECT_EQ(u.x, c.unit.x) << c.code;
    EXPECT_EQ(u.y, c.unit.y) << c.code;
    EXPECT_EQ(u.z, c.unit.z) << c.code;
  }
  EXPECT_EQ(RightTriangleSamples()[72], (TSample{180, 0, 180}));
}

// Every code of triangle 0 (with each folding) reads as multiples of 404 and packs back to itself;
// the steep triangles come back to their own codes or a neighbour on the same side.
TEST(PackedNormals, IntegerFormsRoundTrip) {
  for (uint16_t bits : {0, 0x8000, 0x4000, 0xC000})
    for (long index = 0; index < kEntries; ++index) {
      const uint16_t code = uint16_t(bits | index);
      const CVectorIpap v = IpapFromHemi(code);
      EXPECT_EQ(v.x % 404, 0);
      EXPECT_EQ(v.y % 404, 0);
      // Folding bits of a zero component are not kept.
      if (v.x != 0 && (v.y != 0 || !(bits & 0x4000))) {
        EXPECT_EQ(HemiFromIpap(v), code) << index;
      }
    }
  long same = 0;
  for (long index = kEntries; index < kNoNormal; ++index) same += HemiFromIpap(IpapFromHemi(uint16_t(index))) == index;
  EXPECT_GT(same, (kNoNormal - kEntries) * 9 / 10);
  EXPECT_EQ(HemiFromIpap({0, 0}), 0);
  EXPECT_EQ(IpapFromHemi(kNoNormal).x, 0);
  EXPECT_EQ(HemiFromIpap({kUnit, 0}), 72);
  EXPECT_EQ(HemiFromIpap({-kSteepest, 0}) & 0x8000, 0x8000);
}

}  // namespace
