// The dust trail of a sketched stroke: how paint joins or replaces a column's stack, and how a
// segment between two finger positions is spread over the columns it crosses.
#include <gtest/gtest.h>

#include "kit/plot/fit/trail.h"

namespace {

TDustColumn Merge(TDustColumn c, long a, long b) {
  AddStackToTrail(c, a, b);
  return c;
}

}  // namespace

TEST(FitTrail, PaintWithinFiveRowsJoinsTheStackFartherReplacesIt) {
  struct Case {
    TDustColumn before;
    long a, b;
    TDustColumn after;
  };
  const Case cases[] = {
      {{50, 60}, 40, 44, {40, 44}},  // above, 6 rows away: replaces
      {{50, 60}, 40, 45, {40, 60}},  // above, 5 rows away: joins
      {{50, 60}, 66, 70, {66, 70}},  // below, 6 rows away: replaces
      {{50, 60}, 65, 70, {50, 70}},  // below, 5 rows away: joins
      {{50, 70}, 56, 64, {56, 64}},  // inside with more than 5 to spare at both ends
      {{50, 70}, 55, 64, {50, 70}},  // inside, 5 to spare above: joins
      {{50, 60}, 45, 62, {45, 62}},  // overlapping: the union
      {{0, 0}, 6, 9, {6, 9}},        // an empty column takes [a, b] for a > 5
      {{0, 0}, 5, 9, {0, 9}},        // and [0, b] for a <= 5
  };
  for (const Case &c : cases) {
    const TDustColumn r = Merge(c.before, c.a, c.b);
    EXPECT_EQ(r.lo, c.after.lo) << int(c.before.lo) << ".." << int(c.before.hi) << " + " << c.a << ".." << c.b;
    EXPECT_EQ(r.hi, c.after.hi) << int(c.before.lo) << ".." << int(c.before.hi) << " + " << c.a << ".." << c.b;
  }
}

TEST(FitTrail, ASlopedSegmentGivesEachColumnTheRowsItCrosses) {
  TDustTrail trail{};
  // From (10, 100) to (14, 110): boundary rows e(i) = (100*4 + 10i + 7) / 4 = 101, 104, 106, 109.
  AddSegmentToTrail(trail.column, 10, 100, 14, 110);
  const TDustColumn expected[] = {{100, 101}, {101, 104}, {104, 106}, {106, 109}, {109, 110}};
  for (long i = 0; i < 5; ++i) {
    EXPECT_EQ(trail.column[10 + i].lo, expected[i].lo) << "column " << 10 + i;
    EXPECT_EQ(trail.column[10 + i].hi, expected[i].hi) << "column " << 10 + i;
  }
  // Upward: e(i) = (150 - 9i - 3) / 3 = 49, 46, 43.
  TDustTrail up{};
  AddSegmentToTrail(up.column, 20, 50, 23, 41);
  const TDustColumn upward[] = {{49, 50}, {46, 49}, {43, 46}, {41, 43}};
  for (long i = 0; i < 4; ++i) {
    EXPECT_EQ(up.column[20 + i].lo, upward[i].lo) << "column " << 20 + i;
    EXPECT_EQ(up.column[20 + i].hi, upward[i].hi) << "column " << 20 + i;
  }
  EXPECT_EQ(NumPixelsPainted(trail.column, 0, 321), 2 + 4 + 3 + 4 + 2);
  EXPECT_EQ(ManhattanDiameterOfPainted(trail.column, 0, 321), 4 + 10);
  EXPECT_EQ(ManhattanDiameterOfPainted(TDustTrail{}.column, 0, 321), 0);
}

TEST(FitTrail, CoordinatesClampToTheMarginsAndRowRange) {
  EXPECT_EQ(TrailColumnOfX(-5), 0);
  EXPECT_EQ(TrailColumnOfX(0), 1);
  EXPECT_EQ(TrailColumnOfX(319), 320);
  EXPECT_EQ(TrailColumnOfX(320), 321);
  EXPECT_EQ(RowValueOfY(-10), 1);
  EXPECT_EQ(RowValueOfY(100), 102);
  EXPECT_EQ(RowValueOfY(500), 222);
  EXPECT_EQ(RowOfSpanValue(32638), 0);
  EXPECT_EQ(RowOfSpanValue(32640), 2);
  EXPECT_EQ(RowOfSpanValue(65535), 222);
}
