// Sorting and the five-number summary.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "numlib/stats_descriptive.h"
#include "tests/numlib/stats_test_util.h"

namespace {

using namespace stattest;

// In order: minimum, first quartile, median, third quartile, maximum.
struct Summary {
  zqreal v[5];
};

// Takes the data by non-const reference, since sorting swaps the points in place. Without sort the
// swap function is null and the points have to be in ascending order already.
Errors Quartiles(Data &d, bool withFreq, bool sort, Summary *s, TSMode mode = SModeX) {
  for (auto &x : s->v) x = Z("12345");
  return sQuartiles(&d, nullptr, d.Count(), 0, Get, withFreq ? Freq : nullptr, sort ? Swap : nullptr, &s->v[0],
                    &s->v[1], &s->v[2], &s->v[3], &s->v[4], mode);
}

struct QuartileCase {
  std::vector<std::string> values;
  const char *expected[5];
};

TEST(StatsQuartiles, UnweightedSummaries) {
  // The quartiles are the medians of the lower and upper halves, and an odd count leaves the
  // middle value out of both. For 1 to 7 the halves are 1 2 3 and 5 6 7, giving 2 and 6; for 1 to
  // 4 tenths the lower half 0.1 0.2 gives 0.15.
  const QuartileCase cases[] = {
      {{"1", "2", "3", "4", "5", "6", "7"}, {"1", "2", "4", "6", "7"}},
      {{"1", "2", "3", "4", "5", "6"}, {"1", "2", "3.5", "5", "6"}},
      {{"1", "2", "3"}, {"1", "1", "2", "3", "3"}},
      {{"1", "2"}, {"1", "1", "1.5", "2", "2"}},
      {{"6", "1", "5", "2", "4", "3"}, {"1", "2", "3.5", "5", "6"}},  // sorted first
      {{"9"}, {"9", "9", "9", "9", "9"}},
      {{"0.1", "0.2", "0.3", "0.4"}, {"0.1", "0.15", "0.25", "0.35", "0.4"}},
  };
  for (const auto &c : cases) {
    // A fresh, modifiable copy for each case, because the call reorders it.
    Data d = FromText(c.values);
    Summary s;
    ASSERT_EQ(Quartiles(d, false, true, &s), ERNone);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Is(s.v[i], c.expected[i])) << c.values.size() << " values, output " << i;
  }
}

TEST(StatsQuartiles, MeanOfTwoIsRoundedToTwelveDigits) {
  // The mean lies exactly halfway between two 12-digit numbers, so this pins down the tie rule as
  // well as the precision.
  Data d = FromText({"1", "1.00000000003"});
  Summary s;
  ASSERT_EQ(Quartiles(d, false, true, &s), ERNone);
  EXPECT_TRUE(Is(s.v[2], "1.00000000002"));  // 1.000000000015, half to even
}

TEST(StatsQuartiles, WeightedSummaries) {
  // The second case stands for 1 1 1 1 1 2 3: the median is the 4th value, 1, and the upper
  // quartile the 6th, 2. In the third, the value 1 has frequency 0 and so is not the minimum; what
  // counts is 2 2 4 4.
  struct Case {
    std::vector<std::string> values, freqs;
    const char *expected[5];
  } cases[] = {
      {{"1", "2", "3", "4"}, {"1", "1", "1", "1"}, {"1", "1.5", "2.5", "3.5", "4"}},
      {{"1", "2", "3"}, {"5", "1", "1"}, {"1", "1", "1", "2", "3"}},
      {{"1", "2", "3", "4"}, {"0", "2", "0", "2"}, {"2", "2", "3", "4", "4"}},  // zero frequencies skipped
      {{"5"}, {"3"}, {"5", "5", "5", "5", "5"}},
  };
  for (const auto &c : cases) {
    Data d = FromText(c.values, {}, c.freqs);
    Summary s;
    ASSERT_EQ(Quartiles(d, true, true, &s), ERNone);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Is(s.v[i], c.expected[i])) << c.values.size() << " values, output " << i;
  }
}

TEST(StatsQuartiles, WholeFrequenciesCountAsRepeatedValues) {
  // Frequencies of ones give the summary of the values without frequencies, for every count.
  for (int n = 1; n <= 9; ++n) {
    // Where the quartiles fall depends on the remainder of n divided by 4, and counts from 1 to 9
    // meet each remainder at least twice.
    std::vector<std::string> values, ones;
    for (int i = 1; i <= n; ++i) {
      values.push_back(std::to_string(i));
      ones.push_back("1");
    }
    Data plain = FromText(values), weighted = FromText(values, {}, ones);
    Summary without, with;
    ASSERT_EQ(Quartiles(plain, false, true, &without), ERNone);
    ASSERT_EQ(Quartiles(weighted, true, true, &with), ERNone);
    for (int i = 0; i < 5; ++i)
      EXPECT_TRUE(zqtest::Same(with.v[i], without.v[i])) << n << " values, output " << i << ": " << S(with.v[i]);
  }
  // The case 3, 1, 2 also shows that each frequency moves with its value during the sort. Left in
  // place, the frequencies 2, 1, 2 would stand for 1 1 2 3 3 and give a first quartile of 1, not
  // 1.5.
  struct Case {
    std::vector<std::string> values, freqs;
    const char *expected[5];
  } cases[] = {
      {{"1", "2", "3", "4", "5"}, {"1", "1", "1", "1", "1"}, {"1", "1.5", "3", "4.5", "5"}},
      {{"3", "1", "2"}, {"2", "1", "2"}, {"1", "1.5", "2", "3", "3"}},  // 1 2 2 3 3
      {{"1", "2"}, {"4", "5"}, {"1", "1", "2", "2", "2"}},              // 1 1 1 1 2 2 2 2 2
      // Fractional frequencies keep the walk over the running frequency.
      {{"1", "2", "3", "4"}, {"0.5", "0.5", "0.5", "0.5"}, {"1", "1.5", "2.5", "3.5", "4"}},
  };
  // In the fractional case the running frequency is 0.5, 1, 1.5, 2. The quarter marks of the total
  // 2 fall exactly on the steps, so each result is the mean of two neighbours: 1.5, 2.5 and 3.5.
  for (const auto &c : cases) {
    Data d = FromText(c.values, {}, c.freqs);
    Summary s;
    ASSERT_EQ(Quartiles(d, true, true, &s), ERNone);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Is(s.v[i], c.expected[i])) << c.values.size() << " values, output " << i;
  }
}

TEST(StatsQuartiles, Failures) {
  Summary s;
  Data negative = FromText({"1", "2", "3"}, {}, {"1", "-1", "1"});
  EXPECT_EQ(Quartiles(negative, true, true, &s), ERWeightIsLT0);
  EXPECT_EQ(s.v[2].kind, ZQKindNaN);
  Data zero = FromText({"1", "2"}, {}, {"0", "0"});
  // Frequencies that are all zero give the weight error here, whereas sMean reports insufficient
  // data for the same input.
  EXPECT_EQ(Quartiles(zero, true, true, &s), ERWeightIsLT0);
  Data empty;
  EXPECT_EQ(Quartiles(empty, false, true, &s), ERInsufisantData);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(s.v[i].kind, ZQKindNaN);
  // An undefined frequency is neither negative nor zero and gets its own error code.
  Data undefined = FromText({"1", "2"}, {}, {"nan", "nan"});
  EXPECT_EQ(Quartiles(undefined, true, true, &s), ERInvalidInput);
}

TEST(StatsQuartiles, OnlySortingWhenNoOutputIsAsked) {
  Data d = FromText({"3", "1", "2"}, {"30", "10", "20"});
  // Null outputs do not skip the sort. The points move as pairs, so every y stays with its x.
  ASSERT_EQ(
      sQuartiles(&d, nullptr, d.Count(), 0, Get, nullptr, Swap, nullptr, nullptr, nullptr, nullptr, nullptr, SModeX),
      ERNone);
  EXPECT_TRUE(Is(d.x[0], "1"));
  EXPECT_TRUE(Is(d.y[0], "10"));
  EXPECT_TRUE(Is(d.x[2], "3"));
  EXPECT_TRUE(Is(d.y[2], "30"));
}

TEST(StatsQuartiles, RangeFromStartAndModeY) {
  // Points 2 to 4 only, by their y values.
  Data d = FromText({"0", "0", "0", "0", "0"}, {"100", "-100", "3", "1", "2"});
  Summary s;
  for (auto &x : s.v) x = ZQ_0;
  // Three points starting at index 2, called directly because the helper always starts at 0.
  ASSERT_EQ(sQuartiles(&d, nullptr, 3, 2, Get, nullptr, Swap, &s.v[0], &s.v[1], &s.v[2], &s.v[3], &s.v[4], SModeY),
            ERNone);
  EXPECT_TRUE(Is(s.v[0], "1"));
  EXPECT_TRUE(Is(s.v[2], "2"));
  EXPECT_TRUE(Is(s.v[4], "3"));
  EXPECT_TRUE(Is(d.y[0], "100"));  // outside the range, untouched
  EXPECT_TRUE(Is(d.y[1], "-100"));
}

TEST(StatsSort, RandomDataWithManyDuplicatesEndsSorted) {
  // The constant seed makes every run use the same data.
  std::mt19937 rng(7);
  for (int round = 0; round < 20; ++round) {
    Data d;
    const int n = 1 + int(rng() % 200);
    // Only ten different x values, -5 to 4, for up to 200 points, so long runs of equal keys are
    // common.
    for (int i = 0; i < n; ++i) d.Add(Z(std::to_string(int(rng() % 10) - 5)), Z(std::to_string(i)));
    // The bounds are the first and last index, both included; n is at least 1, so the last one
    // cannot fall below 0.
    qsort(&d, nullptr, d.Count(), Get, Swap, 0, d.Count() - 1, 0, SModeX);
    for (int i = 1; i < n; ++i) ASSERT_TRUE(fLE(&d.x[i - 1], &d.x[i])) << "round " << round << " index " << i;
  }
}

TEST(StatsSort, AllEqualValuesStayCheap) {
  Data d;
  for (int i = 0; i < 4000; ++i) d.Add(ZQ_1, ZQ_0);
  qsort(&d, nullptr, d.Count(), Get, Swap, 0, d.Count() - 1, 0, SModeX);
  // 4000 * log2(4000) is about 48000 and 4000^2 is 16 million, so the limit leaves room for a
  // constant factor but not for quadratic behaviour.
  EXPECT_LT(d.reads, 200000u);  // n log n reads, not n^2
}

// The key is x*y, so the ascending order is -2, 3, 5 and the x values end as 2, 3, 1.
TEST(StatsSort, ProductMode) {
  Data d = FromText({"1", "2", "3"}, {"5", "-1", "1"});  // products 5, -2, 3
  qsort(&d, nullptr, d.Count(), Get, Swap, 0, 2, 0, SModeXY);
  EXPECT_TRUE(Is(d.x[0], "2"));
  EXPECT_TRUE(Is(d.x[1], "3"));
  EXPECT_TRUE(Is(d.x[2], "1"));
}

}  // namespace
