// The rendering benchmark on a small bitmap with a clock of its own: the same seed gives the same
// tables and pictures, the colour modes 0, 2 and 6 draw alike, a slow run records its count after
// its first quad past the second and still finishes its pass, the translucent yellow builds up
// with every routine, and the ON bit ends a run at once.
#include <gtest/gtest.h>

#include <vector>

#include "kit/core/app_clock.h"
#include "apps/threed/bench_triangles.h"
#include "decimal/zqreal.h"
#include "decimal/constants.h"
#include "decimal/factorial.h"
#include "ui/gfx/bitmap.h"

namespace {

// A clock that moves on by step at every reading, and an ON bit set after a number of readings.
uint32_t now = 0, step = 1;
long readings = 0, onAfter = -1;
uint32_t FakeClock() {
  ++readings;
  return now += step;
}
bool FakeOnBit() { return onAfter >= 0 && readings >= onAfter; }

class Bench : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = AppClock;
    AppClock.now = FakeClock;
    AppClock.onKeyDown = FakeOnBit;
    now = 0;
    step = 1;
    readings = 0;
    onAfter = -1;
  }
  void TearDown() override { AppClock = saved; }
  // The picture of configuration f from a fresh benchmark of the seed of pi.
  std::vector<unsigned> Picture(unsigned long f, uint64_t *count = nullptr) {
    unsigned long long seed = fRandomize(&ZQ_PI, nullptr);
    CBenchTriangles b(target, zed, seed);
    now = 0;
    const uint64_t n = b.Bench(CBenchTriangles::kShift, f);
    if (count) *count = n;
    return std::vector<unsigned>(target.pixels, target.pixels + target.width * target.height);
  }

  TAppClock saved{};
  Cbitmap target{nullptr, 0, 0, 64, 48};
  CZedBuf zed;
};

TEST_F(Bench, TheSameSeedGivesTheSameTablesAndPictures) {
  unsigned long long s1 = fRandomize(&ZQ_PI, nullptr), s2 = fRandomize(&ZQ_PI, nullptr);
  CBenchTriangles a(target, zed, s1), b(target, zed, s2);
  EXPECT_EQ(a.xOffsets, b.xOffsets);
  EXPECT_EQ(a.blues, b.blues);
  EXPECT_EQ(a.xOffsets.size(), 81u);
  EXPECT_EQ(a.yOffsets.size(), 211u);
  EXPECT_EQ(a.reds.size(), 97u);
  EXPECT_EQ(a.greens.size(), 67u);
  EXPECT_EQ(a.blues.size(), 111u);
  for (unsigned long f : {0ul, 1ul, 9ul}) EXPECT_EQ(Picture(f), Picture(f)) << f;
}

TEST_F(Bench, ColourModesZeroTwoAndSixDrawAlikeAndFourInYellowOverBlue) {
  for (unsigned long converter : {0ul, 1ul}) {
    const std::vector<unsigned> plain = Picture(converter);
    long coloured = 0;
    for (unsigned p : plain) coloured += (p & 0xFFFFFF) != 0;
    EXPECT_GT(coloured, 64 * 48 / 2) << "the mesh covers the picture";
    EXPECT_EQ(Picture(converter | 2), plain) << converter;
    EXPECT_EQ(Picture(converter | 6), plain) << converter;
    const std::vector<unsigned> yellow = Picture(converter | 4);
    EXPECT_NE(yellow, plain);
    long blueish = 0;
    for (unsigned p : yellow) blueish += (p & 0xFF) > 0;
    EXPECT_EQ(blueish, 64 * 48) << "the blue ground shows through the translucent yellow";
  }
}

// The translucent yellow builds up over the passes with either routine, with or without the depth
// test (the window system's test passes only nearer pixels, and every triangle lies at depth 0).
TEST_F(Bench, TheTranslucentYellowBuildsUpWithEitherRoutineAndDepthTest) {
  for (unsigned long f : {4ul, 5ul, 12ul, 13ul}) {
    const std::vector<unsigned> picture = Picture(f);
    long yellow = 0;
    for (unsigned p : picture) yellow += (p >> 16 & 0xFF) > 64 && (p >> 8 & 0xFF) > 64;
    EXPECT_GT(yellow, 64 * 48 / 2) << "configuration " << f;
  }
}

TEST_F(Bench, ASlowRunRecordsAfterItsFirstQuadPastTheSecondAndFinishesItsPass) {
  step = 600;  // the start at 1200; the first quad at 1800, the second at 2400
  uint64_t count = 0;
  const std::vector<unsigned> picture = Picture(1, &count);
  EXPECT_EQ(count, 4u) << "two quads";
  // The pass went on to its end: the last row of cells is drawn too.
  long lastRow = 0;
  for (long x = 0; x < 64; ++x) lastRow += (picture[size_t(47 * 64 + x)] & 0xFFFFFF) != 0;
  EXPECT_GT(lastRow, 32);
}

TEST_F(Bench, TheOnBitEndsARunWithTheCountSoFar) {
  unsigned long long seed = fRandomize(&ZQ_PI, nullptr);
  CBenchTriangles b(target, zed, seed);
  onAfter = 12;  // two readings to start, then one a quad
  const uint64_t count = b.Bench(CBenchTriangles::kShift, 0);
  EXPECT_TRUE(b.Stopped());
  EXPECT_GT(count, 0u);
  EXPECT_LT(count, 30u);
  onAfter = -1;
  b.Bench(CBenchTriangles::kShift, 0);
  EXPECT_FALSE(b.Stopped());
}

}  // namespace
