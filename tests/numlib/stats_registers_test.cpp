// Summation registers and their statistics.
#include "numlib/stats_registers.h"

#include <gtest/gtest.h>

#include "tests/numlib/stats_test_util.h"

namespace {

using namespace stattest;

// Starts with all sums at zero, as the accumulation needs.
struct Registers {
  zqreal r[RegCount] = {ZQ_0, ZQ_0, ZQ_0, ZQ_0, ZQ_0, ZQ_0};
  // With add set to false the point is taken out again. The ASSERT inside returns from this helper
  // only, so the calling test goes on after a failure.
  void Add(const char *x, const char *y, bool add = true) {
    const zqreal px = Z(x), py = Z(y);
    ASSERT_EQ(RegStatsSigmaPlus(&px, &py, add, r), ERNone);
  }
};

TEST(StatsRegisters, AddAndRemovePoints) {
  Registers g;
  g.Add("1", "2");
  g.Add("2", "3");
  g.Add("3", "5");
  g.Add("10", "10");
  g.Add("10", "10", false);
  // In order: n, sum of x, of x^2, of y, of y^2 and of x*y. The last is 2 + 6 + 15 = 23; the point
  // (10, 10) has left no trace.
  const char *expected[RegCount] = {"3", "6", "14", "10", "38", "23"};
  for (int i = 0; i < RegCount; ++i) EXPECT_TRUE(Is(g.r[i], expected[i])) << i;
}

TEST(StatsRegisters, ProductsAndSumsAreRoundedAtEachStep) {
  Registers g;
  g.Add("1.00000000001", "1");
  EXPECT_TRUE(Is(g.r[RegSumX2], "1.00000000002"));  // 1.0000000000200000000001 rounded
  // Registers hold 12 digits, so a small point added to a large sum may change nothing.
  g.Add("1E-13", "0");
  EXPECT_TRUE(Is(g.r[RegSumX], "1.00000000001"));  // the small x is lost to rounding
}

TEST(StatsRegisters, RemovingFromEmptyRegistersChangesNothing) {
  Registers g;
  const zqreal x = ZQ_1, y = ZQ_2;
  // With a count of 0 there is no point to take out; the call refuses before it touches a sum.
  EXPECT_EQ(RegStatsSigmaPlus(&x, &y, false, g.r), ERInvalidInput);
  for (const auto &v : g.r) EXPECT_TRUE(Is(v, "0"));
}

TEST(StatsRegisters, BasicStatistics) {
  Registers g;
  for (const char *x : {"2", "4", "4", "4", "5", "5", "7", "9"}) g.Add(x, "1");
  zqreal xm, ym, sx, sy, ssx, ssy, xw;
  ASSERT_EQ(RegStatsBasic(g.r, &xm, &ym, &sx, &sy, &ssx, &ssy, &xw), ERNone);
  EXPECT_TRUE(Is(xm, "5"));
  EXPECT_TRUE(Is(ym, "1"));
  EXPECT_TRUE(Is(sx, "2"));
  EXPECT_TRUE(Is(sy, "0"));
  EXPECT_TRUE(Is(ssx, "2.13808993530"));  // sqrt(32/7)
  // The mean of x weighted by y, sum of x*y over sum of y. With every y equal to 1 it is 40 / 8,
  // the plain mean.
  EXPECT_TRUE(Is(xw, "5"));
}

TEST(StatsRegisters, BasicStatisticsNeedData) {
  Registers g;
  zqreal xm = ZQ_0, sx = ZQ_0;
  EXPECT_EQ(RegStatsBasic(g.r, &xm, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), ERInvalidInput);
  EXPECT_EQ(xm.kind, ZQKindNaN);
  g.Add("3", "4");
  EXPECT_EQ(RegStatsBasic(g.r, &xm, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), ERNone);
  EXPECT_TRUE(Is(xm, "3"));
  // What is asked for decides how much data is needed: one point has a mean, but the sample
  // deviation would divide by n - 1 = 0.
  EXPECT_EQ(RegStatsBasic(g.r, &xm, nullptr, nullptr, nullptr, &sx, nullptr, nullptr), ERInvalidInput);
  EXPECT_EQ(sx.kind, ZQKindNaN);
}

TEST(StatsRegisters, RegressionAndEstimates) {
  Registers g;
  g.Add("1", "2");
  g.Add("2", "3");
  g.Add("3", "5");
  g.Add("4", "6");
  zqreal r, b, m;
  zqreal x = Z("10"), y = ZQ_0;
  // The last argument 1 estimates y from x: 1.4 * 10 + 0.5 = 14.5. The slope is (4*47 - 10*16) /
  // (4*30 - 10^2) = 28 / 20.
  ASSERT_EQ(RegStatsRegression(g.r, &r, &b, &m, &x, &y, 1), ERNone);
  EXPECT_TRUE(Is(m, "1.4"));
  EXPECT_TRUE(Is(b, "0.5"));
  EXPECT_TRUE(Is(r, "0.989949493661"));
  EXPECT_TRUE(Is(y, "14.5"));
  y = Z("7.5");
  // With 0 the line is solved for x instead: (7.5 - 0.5) / 1.4 = 5.
  ASSERT_EQ(RegStatsRegression(g.r, nullptr, nullptr, nullptr, &x, &y, 0), ERNone);
  EXPECT_TRUE(Is(x, "5"));
}

TEST(StatsRegisters, RegressionNeedsTwoPoints) {
  Registers g;
  g.Add("1", "1");
  zqreal r = ZQ_0, b = ZQ_0, m = ZQ_0;
  // For one point n * sum of x^2 - (sum of x)^2 is 1 - 1 = 0, so the slope has no value.
  EXPECT_EQ(RegStatsRegression(g.r, &r, &b, &m, nullptr, nullptr, 1), ERInvalidInput);
  EXPECT_EQ(r.kind, ZQKindNaN);
  EXPECT_EQ(m.kind, ZQKindNaN);
}

}  // namespace
