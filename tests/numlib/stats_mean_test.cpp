// Sums, mean and deviations of one variable.
#include <gtest/gtest.h>

#include "numlib/stats_descriptive.h"
#include "tests/numlib/stats_test_util.h"

namespace {

using namespace stattest;

// The ten results start at 12345, a value no test expects from the calculation, so a slot that
// still holds it was never written, and a slot that holds NaN was set by the call.
struct Outputs {
  zqreal v[10];
  Outputs() {
    for (auto &x : v) x = Z("12345");
  }
};

// Binds v[0] to v[9] to the output pointers in parameter order: sum, sum of squares, mean, s, s^2,
// sigma, sigma^2, sum of squared deviations, s/sqrt(n) and n. The tests read the slots by these
// indices, so a change in the order here breaks every one of them.
Errors MeanAll(const Data &d, bool withFreq, TSMode mode, Outputs *o) {
  return sMean(&d, nullptr, d.Count(), Get, withFreq ? Freq : nullptr, mode, &o->v[0], &o->v[1], &o->v[2], &o->v[3],
               &o->v[4], &o->v[5], &o->v[6], &o->v[7], &o->v[8], &o->v[9]);
}

// The deviations from the mean 5 are -3, -1, -1, -1, 0, 0, 2 and 4; their squares add up to 32.
// Dividing by n = 8 gives sigma^2 = 4, dividing by n - 1 = 7 gives s^2.
TEST(StatsMean, TextbookDataSet) {
  const Data d = FromText({"2", "4", "4", "4", "5", "5", "7", "9"});
  Outputs o;
  ASSERT_EQ(MeanAll(d, false, SModeX, &o), ERNone);
  EXPECT_TRUE(Is(o.v[0], "40"));                       // sum
  EXPECT_TRUE(Is(o.v[1], "232"));                      // sum of squares
  EXPECT_TRUE(Is(o.v[2], "5"));                        // mean
  EXPECT_TRUE(Is(o.v[4], "4.57142857142857"));         // 32/7 at working precision
  EXPECT_TRUE(Is(o.v[5], "2"));                        // sigma
  EXPECT_TRUE(Is(o.v[6], "4"));                        // sigma^2
  EXPECT_TRUE(Is(o.v[7], "32"));                       // sum of squared deviations
  EXPECT_TRUE(Is(o.v[9], "8"));                        // n
  EXPECT_TRUE(Near(o.v[3], 2.13808993529939, 1e-14));  // s = sqrt(32/7)
  // The standard error of the mean, s divided by the square root of the count.
  EXPECT_TRUE(Near(o.v[8], 2.13808993529939 / std::sqrt(8.0), 1e-14));
}

// Values with a large common part: the running sum loses their last digits, so the first mean
// is inexact; the deviations' own sum corrects it, and the spread comes out exact.
TEST(StatsMean, LargeCommonOffsetsKeepTheSpread) {
  for (const std::string base : {"1000000000000.", "10000000000000."}) {
    SCOPED_TRACE(base);
    std::vector<std::string> values;
    // Ten copies of each tenth make 30 values. Twenty of them lie 0.1 from the mean, so the
    // squared deviations add up to 20 * 0.01 = 0.2.
    for (int k = 0; k < 10; ++k)
      for (const char *tenth : {"1", "2", "3"}) values.push_back(base + tenth);
    const Data d = FromText(values);
    Outputs o;
    ASSERT_EQ(MeanAll(d, false, SModeX, &o), ERNone);
    EXPECT_TRUE(Is(o.v[2], base + "2")) << zqtest::S(o.v[2]);  // mean
    EXPECT_TRUE(Is(o.v[7], "0.2")) << zqtest::S(o.v[7]);       // sum of squared deviations
    // The population variance divides by 30; the sample deviation below divides by 29.
    EXPECT_TRUE(Near(o.v[6], 0.2 / 30, 1e-14)) << zqtest::S(o.v[6]);
    EXPECT_TRUE(Near(o.v[3], std::sqrt(0.2 / 29), 1e-14)) << zqtest::S(o.v[3]);
  }
  // Weighted: the same data as frequencies.
  const Data w = FromText({"1000000000000.1", "1000000000000.2", "1000000000000.3"}, {}, {"10", "10", "10"});
  Outputs o;
  ASSERT_EQ(MeanAll(w, true, SModeX, &o), ERNone);
  EXPECT_TRUE(Is(o.v[7], "0.2")) << zqtest::S(o.v[7]);
}

TEST(StatsMean, FrequenciesWeightTheValues) {
  // 2, 4x3, 5x2, 7, 9 as frequencies gives the same results as the expanded list.
  const Data d = FromText({"2", "4", "5", "7", "9"}, {}, {"1", "3", "2", "1", "1"});
  Outputs o;
  ASSERT_EQ(MeanAll(d, true, SModeX, &o), ERNone);
  EXPECT_TRUE(Is(o.v[2], "5"));
  EXPECT_TRUE(Is(o.v[5], "2"));
  EXPECT_TRUE(Is(o.v[7], "32"));
  EXPECT_TRUE(Is(o.v[9], "8"));
}

TEST(StatsMean, ModesPickTheValue) {
  const Data d = FromText({"1", "2", "3"}, {"10", "20", "60"});
  Outputs x, y, xy;
  ASSERT_EQ(MeanAll(d, false, SModeX, &x), ERNone);
  ASSERT_EQ(MeanAll(d, false, SModeY, &y), ERNone);
  ASSERT_EQ(MeanAll(d, false, SModeXY, &xy), ERNone);
  EXPECT_TRUE(Is(x.v[0], "6"));
  EXPECT_TRUE(Is(y.v[0], "90"));
  // The XY mode sums the products x*y, not the two coordinates separately.
  EXPECT_TRUE(Is(xy.v[0], "230"));  // 10 + 40 + 180
  EXPECT_TRUE(Is(y.v[2], "30"));
}

TEST(StatsMean, NegativeFrequencyFailsBeforeAnyResult) {
  const Data d = FromText({"1", "2", "3"}, {}, {"1", "-1", "1"});
  Outputs o;
  EXPECT_EQ(MeanAll(d, true, SModeX, &o), ERWeightIsLT0);
  // Stops before slot 9, because the count behaves differently from the other nine outputs: these
  // are set to NaN even though the call fails.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(o.v[i].kind, ZQKindNaN) << i;
  EXPECT_TRUE(Is(o.v[9], "12345"));  // the count was never stored
}

TEST(StatsMean, NoDataOrZeroFrequenciesAreNotEnoughData) {
  const Data empty;
  Outputs o;
  EXPECT_EQ(MeanAll(empty, false, SModeX, &o), ERInsufisantData);
  EXPECT_EQ(o.v[2].kind, ZQKindNaN);
  const Data zeros = FromText({"1", "2"}, {}, {"0", "0"});
  Outputs z;
  // Zero frequencies are not negative, so this fails for lack of data and not with the weight
  // error. Here the total frequency, 0, does reach the count slot.
  EXPECT_EQ(MeanAll(zeros, true, SModeX, &z), ERInsufisantData);
  EXPECT_EQ(z.v[2].kind, ZQKindNaN);
  EXPECT_TRUE(Is(z.v[9], "0"));
}

TEST(StatsMean, SingleValueLeavesSampleDeviationUndefined) {
  const Data d = FromText({"7"});
  Outputs o;
  ASSERT_EQ(MeanAll(d, false, SModeX, &o), ERNone);
  EXPECT_TRUE(Is(o.v[2], "7"));
  EXPECT_TRUE(Is(o.v[5], "0"));
  // With n = 1 the divisor n - 1 is zero, so s has no finite value, yet the call still reports
  // success. Callers have to test the output itself.
  EXPECT_FALSE(zqIsFinite(&o.v[3]));
}

TEST(StatsMean, OnlyTheMeanAskedReadsTheDataOnce) {
  const Data d = FromText({"1", "2", "3", "4"});
  zqreal mean = ZQ_0;
  ASSERT_EQ(sMean(&d, nullptr, d.Count(), Get, nullptr, SModeX, nullptr, nullptr, &mean, nullptr, nullptr, nullptr,
                  nullptr, nullptr, nullptr, nullptr),
            ERNone);
  EXPECT_TRUE(Is(mean, "2.5"));
  // One read for each of the four points. A second pass for the deviations would bring the counter
  // to 8.
  EXPECT_EQ(d.reads, 4u);
}

}  // namespace
