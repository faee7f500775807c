// Normally distributed random numbers.
#include <gtest/gtest.h>

#include <cmath>

#include "decimal/factorial.h"
#include "numlib/stats_descriptive.h"
#include "tests/numlib/stats_test_util.h"

namespace {

using namespace stattest;

// Normal numbers come in pairs: one call returns the first and stores the second in spare, the
// next call hands that one out and marks spare as NaN. A finite spare is thus the sign that no
// draw is needed.
TEST(StatsRandom, SpareIsUsedOnceAndThenDrawnAgain) {
  unsigned long long state = BaseSeed;
  zqreal spare = ZQ_NaN;
  const zqreal mean = ZQ_0, sd = ZQ_1;
  const zqreal first = frandG(&mean, &sd, &state, &spare);
  ASSERT_TRUE(zqIsFinite(&spare));
  const unsigned long long afterFirst = state;
  // Copied now, because the next call clears the spare.
  const zqreal stored = spare;
  const zqreal second = frandG(&mean, &sd, &state, &spare);
  EXPECT_EQ(state, afterFirst);  // no draw for the second number
  EXPECT_TRUE(zqtest::Same(second, stored));
  EXPECT_EQ(spare.kind, ZQKindNaN);
  frandG(&mean, &sd, &state, &spare);
  EXPECT_NE(state, afterFirst);
  EXPECT_FALSE(zqtest::Same(first, second));
}

TEST(StatsRandom, SpareIsScaledByTheCallsMeanAndDeviation) {
  unsigned long long state = BaseSeed;
  // The spare is kept in standard units and scaled only when used: 10 + 4 * 0.5 = 12. Mean and
  // deviation may therefore change between the two calls of a pair.
  zqreal spare = Z("0.5");
  const zqreal mean = Z("10"), sd = Z("4");
  EXPECT_TRUE(Is(frandG(&mean, &sd, &state, &spare), "12"));
  EXPECT_EQ(state, BaseSeed);
}

TEST(StatsRandom, WithoutSpareEveryCallDraws) {
  unsigned long long a = BaseSeed, b = BaseSeed;
  const zqreal mean = ZQ_0, sd = ZQ_1;
  zqreal spare = ZQ_NaN;
  const zqreal withSpare = frandG(&mean, &sd, &a, &spare);
  // With a null spare the second number of the pair has nowhere to go and is lost.
  const zqreal without = frandG(&mean, &sd, &b, nullptr);
  EXPECT_TRUE(zqtest::Same(withSpare, without));  // the same first number of the pair
  EXPECT_EQ(a, b);
}

TEST(StatsRandom, SampleMomentsMatchTheDistribution) {
  unsigned long long state = BaseSeed;
  zqreal spare = ZQ_NaN;
  const zqreal mean = Z("3"), sd = Z("2");
  const int n = 20000;
  double sum = 0, sumSq = 0;
  int within = 0;
  for (int i = 0; i < n; ++i) {
    const double v = D(frandG(&mean, &sd, &state, &spare));
    sum += v;
    sumSq += v * v;
    // Counts the values within one standard deviation of the mean, about 68.27% for a normal
    // distribution.
    if (std::fabs(v - 3) < 2) ++within;
  }
  const double m = sum / n, var = sumSq / n - m * m;
  EXPECT_NEAR(m, 3, 0.06);  // about four standard errors
  // The standard error of the variance is about 4 * sqrt(2 / 20000) = 0.04, so this allows five of
  // them.
  EXPECT_NEAR(var, 4, 0.2);
  EXPECT_NEAR(double(within) / n, 0.6827, 0.015);
}

}  // namespace
