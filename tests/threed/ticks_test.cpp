// The ticks of the box: multiples of the spacing within the range with the index of 0, the axis
// alone when the spacing is too fine or only the axes are drawn.
#include <gtest/gtest.h>

#include "apps/threed/ticks.h"
#include "decimal/constants.h"

namespace {

using TTicks = CFabric::CTicks;

const T3Rect kBox{{ZQLit("-5"), ZQLit("5")}, {ZQLit("0.5"), ZQLit("3")}, {ZQLit("-5"), ZQLit("5")}};
const C3Mapper kChart(kBox, {10, 10});
constexpr uint32_t kLinesAndAxes = 0x1E0, kAxesOnly = 0x60;

TEST(Ticks, MultiplesOfTheSpacingWithTheIndexOfZero) {
  TTicks ticks({ZQ_1, ZQ_1, ZQLit("2.5")});
  ticks.Place(kLinesAndAxes, kChart);
  EXPECT_TRUE(ticks.x.placed);
  ASSERT_EQ(ticks.x.count, 11);
  EXPECT_EQ(ticks.x.zeroIndex, 5);
  for (int64_t i = 0; i < 11; ++i) EXPECT_EQ(ticks.x.items[i], 256 * (i - 5)) << i;
  // y from 0.5 to 3: 1, 2, 3 and no 0.
  EXPECT_EQ(ticks.y.count, 3);
  EXPECT_EQ(ticks.y.zeroIndex, TTicks::kMaxTicks);
  // z: -5, -2.5, 0, 2.5, 5 as levels.
  ASSERT_EQ(ticks.z.count, 5);
  EXPECT_EQ(ticks.z.items[0], -509);
  EXPECT_EQ(ticks.z.items[2], 0);
  EXPECT_EQ(ticks.z.items[4], 509);
}

TEST(Ticks, TooFineASpacingLeavesTheAxisAlone) {
  TTicks ticks({ZQ_p25, ZQ_p25, ZQLit("1E-13")});
  ticks.Place(kLinesAndAxes, kChart);
  EXPECT_FALSE(ticks.x.placed) << "41 ticks";
  ASSERT_EQ(ticks.x.count, 1);
  EXPECT_EQ(ticks.x.items[0], 0);
  EXPECT_EQ(ticks.x.zeroIndex, 0);
  EXPECT_EQ(ticks.y.count, 11) << "0.5 to 3 by 0.25";
  EXPECT_EQ(ticks.y.zeroIndex, TTicks::kMaxTicks);
  EXPECT_FALSE(ticks.z.placed) << "ticks that repeat at 12 digits";
  TTicks axes({ZQ_1, ZQ_1, ZQ_1});
  axes.Place(kAxesOnly, kChart);
  EXPECT_FALSE(axes.x.placed);
  EXPECT_EQ(axes.x.count, 1);
  EXPECT_EQ(axes.y.count, 0) << "the y range does not hold 0";
  TTicks none({ZQ_1, ZQ_1, ZQ_1});
  none.Place(0, kChart);
  EXPECT_EQ(none.x.count, 0);
}

}  // namespace
