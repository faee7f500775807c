// The walks of the Implicit numeric views: the adaptive line scan and the quadtree in Morton
// order, and the list of found points.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "apps/implicit/num/steppers.h"
#include "decimal/constants.h"

namespace {

using Implicit::CFoundPoints;
using Implicit::CSquareStepper;
using Implicit::CStepper;

TEST(ImplicitStepper, TheStepDoublesAfterTwoQuietCellsAndHalvesDownToItsMinimum) {
  CStepper s;
  s.StepAcross(ZQ_0, ZQLit("1024"));
  EXPECT_EQ(s.lower, 0);
  EXPECT_EQ(s.upper, 1024) << "the first cell is the whole range";
  // Ten halvings take the step from 1024 to 1, since 1024 is 2^10; the cell keeps its lower end at
  // 0.
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(s.HalveStep());
  EXPECT_EQ(s.upper, 1);
  s.Advance();
  EXPECT_EQ(s.lower, 1);
  EXPECT_EQ(s.upper, 2) << "one quiet cell keeps the step";
  s.Advance();
  EXPECT_EQ(s.lower, 2);
  EXPECT_EQ(s.upper, 4) << "the second doubles it";
  // The count of quiet cells starts afresh after a doubling: the cell 2 to 4 is followed by 4 to 6
  // at the same step of 2, and the advance after that doubles the step to 4, giving 6 to 10.
  s.Advance();
  EXPECT_EQ(s.upper, 6);
  s.Advance();
  EXPECT_EQ(s.lower, 6);
  EXPECT_EQ(s.upper, 10);

  CStepper fine;
  fine.StepAcross(ZQ_0, ZQ_1);
  // After n halvings of a range of 1 the step is 2^-n. 2^-99 is about 1.58e-30 and is accepted,
  // 2^-100 is about 7.9e-31 and is refused, which ends the loop at 99.
  int halvings = 0;
  while (fine.HalveStep()) ++halvings;
  EXPECT_EQ(halvings, 99) << "2^-100 is below 1e-30 of the range, 2^-99 is not";
  // The refused halving must leave the step at its last accepted value.
  EXPECT_GE(fine.step, 1e-30);
}

TEST(ImplicitStepper, ASkipMovesOnByATenThousandthOfTheRangeAndTheEndIsKept) {
  CStepper s;
  s.StepAcross(ZQ_0, ZQLit("100"));
  // A ten-thousandth of 100 is 0.01. The new cell starts there and is also 0.01 wide, so a skip
  // sets the step as well as the place.
  s.Skip();
  EXPECT_DOUBLE_EQ(s.lower, 0.01);
  EXPECT_DOUBLE_EQ(s.upper, 0.02);
  // The step grows on the way, so the end is reached well within 200 advances; the bound keeps a
  // scan that does not finish from hanging the test.
  for (int i = 0; i < 200 && !s.Over(); ++i) s.Advance();
  EXPECT_TRUE(s.Over());
  EXPECT_EQ(s.lower, 100) << "the scan ends exactly at the range's end";
}

TEST(ImplicitSquareStepper, BlocksFollowMortonOrderAndTheWalkEndsWhenTheSizeOverflows) {
  CSquareStepper s;
  s.StepAcross(ZQ_0, ZQLit("4"), ZQ_0, ZQLit("4"));
  ASSERT_TRUE(s.HalveStep());
  ASSERT_TRUE(s.HalveStep());
  // Two halvings cut the window's side of 4 into blocks of side 1, each 2^52 index units wide.
  // Dividing an index by the unit therefore gives the column or row, which in this window is also
  // the block's lower coordinate.
  const uint64_t unit = s.size;
  ASSERT_EQ(unit, uint64_t(1) << 52);
  std::vector<std::pair<uint64_t, uint64_t>> seen = {{0, 0}};
  EXPECT_EQ(s.x.upper, 1);
  EXPECT_EQ(s.y.upper, 1);
  for (int i = 0; i < 15; ++i) {
    ASSERT_TRUE(s.Advance());
    // The walk moves among blocks of its size: a larger one is halved back to the unit.
    while (s.size > unit) ASSERT_TRUE(s.HalveStep());
    seen.emplace_back(s.x.index / unit, s.y.index / unit);
    EXPECT_EQ(s.x.lower, double(s.x.index / unit)) << i;
    EXPECT_EQ(s.y.upper, double(s.y.index / unit + 1)) << i;
  }
  // The even bits of a block's place in the walk give x and the odd bits give y: place 6 is binary
  // 0110, so x is binary 10 = 2 and y is binary 01 = 1.
  const std::vector<std::pair<uint64_t, uint64_t>> morton = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}, {3, 0},
                                                             {2, 1}, {3, 1}, {0, 2}, {1, 2}, {0, 3}, {1, 3},
                                                             {2, 2}, {3, 2}, {2, 3}, {3, 3}};
  EXPECT_EQ(seen, morton);
  EXPECT_FALSE(s.Advance()) << "only empty blocks lie beyond the window";
  EXPECT_TRUE(s.Over());
}

TEST(ImplicitSquareStepper, AFrozenPlaceThawsToTheSameBlock) {
  CSquareStepper s;
  s.StepAcross(ZQ_0, ZQLit("8"), ZQ_0, ZQLit("8"));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(s.HalveStep());
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(s.Advance());
  CSquareStepper::TFrozen f;
  s.FreezeInto(f);
  const double xl = s.x.lower, xu = s.x.upper, yl = s.y.lower, yu = s.y.upper;
  // Setting out again loses the place reached by the five advances, so the bounds compared below
  // have to come from the frozen record.
  s.StepAcross(ZQ_0, ZQLit("8"), ZQ_0, ZQLit("8"));
  s.Thaw(f);
  EXPECT_EQ(s.x.lower, xl);
  EXPECT_EQ(s.x.upper, xu);
  EXPECT_EQ(s.y.lower, yl);
  EXPECT_EQ(s.y.upper, yu);
}

TEST(ImplicitFoundPoints, ThirtyPointsAreRememberedAndTheLaterOnesBlockNothing) {
  CFoundPoints found;
  const int64_t r = int64_t(CFoundPoints::kRadius);
  // Points lie 4r apart and the windows asked about reach r to each side, so a window can meet one
  // point at most. Index 29 is the 30th point, index 30 the 31st.
  for (int64_t i = 0; i < 31; ++i) found.Add(uint64_t(i * 4 * r), 0);
  EXPECT_EQ(found.Count(), 30);
  EXPECT_TRUE(found.AnyWithin(29 * 4 * r - r, 29 * 4 * r + r, -r, r)) << "the 30th point blocks";
  EXPECT_FALSE(found.AnyWithin(30 * 4 * r - r, 30 * 4 * r + r, -r, r)) << "the 31st does not";
}

}  // namespace
