// The ticks of the box: multiples of the spacing within the range with the index of 0, the axis
// alone when the spacing is too fine or only the axes are drawn.
#include <gtest/gtest.h>

#include "apps/threed/ticks.h"
#include "decimal/constants.h"
#include "tests/decimal/zq_test_util.h"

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

// Windows and spacings whose multiples lie beyond a long: the axis alone, as for a spacing too
// fine, and a wide window with a spacing to match still gets its ticks.
TEST(Ticks, MultiplesBeyondALongLeaveTheAxisAlone) {
  struct Case {
    const char *lower, *upper, *spacing;
  } const cases[] = {
      {"-1E19", "5", "1"},   {"-1E300", "1E300", "1"},    {"9.3E18", "1E19", "1"},  {"1E19", "2E19", "1E-3"},
      {"-5", "5", "1E-300"}, {"-9.3E18", "-9.2E18", "1"}, {"-1E499", "1E499", "1"},
  };
  for (const Case &c : cases) {
    const T3Rect box{{zqtest::Z(c.lower), zqtest::Z(c.upper)}, {ZQLit("0.5"), ZQLit("3")}, {ZQLit("-5"), ZQLit("5")}};
    const C3Mapper chart(box, {10, 10});
    TTicks ticks({zqtest::Z(c.spacing), ZQ_1, ZQ_1});
    ticks.Place(kLinesAndAxes, chart);
    const bool holdsZero = c.lower[0] == '-' && c.upper[0] != '-';
    EXPECT_FALSE(ticks.x.placed) << c.lower << " to " << c.upper << " by " << c.spacing;
    EXPECT_EQ(ticks.x.count, holdsZero ? 1 : 0) << c.lower << " to " << c.upper;
    EXPECT_EQ(ticks.y.count, 3) << "the other axes keep theirs";
  }
  const T3Rect wide{{ZQLit("-1E19"), ZQLit("1E19")}, {ZQLit("0.5"), ZQLit("3")}, {ZQLit("-5"), ZQLit("5")}};
  TTicks ticks({ZQLit("1E18"), ZQ_1, ZQ_1});
  ticks.Place(kLinesAndAxes, C3Mapper(wide, {10, 10}));
  EXPECT_TRUE(ticks.x.placed);
  EXPECT_EQ(ticks.x.count, 21);
  EXPECT_EQ(ticks.x.zeroIndex, 10);
}

}  // namespace
