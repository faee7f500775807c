// Z and T confidence intervals, against values computed with MPFR.
#include <gtest/gtest.h>

#include "numlib/infer_intervals.h"
#include "tests/numlib/infer_oracle.h"

namespace {

using namespace infertest;
using stattest::Is;

// With these inputs the one-mean call fills r as critical z, upper bound, lower bound and standard
// error. The upper bound comes before the lower, the reverse of the usual way to write an
// interval.
TEST(InferConfZ, MeansAgainstTheOracle) {
  const zqreal mean = Z("101.3"), n = Z("40"), sigma = Z("8"), C = Z("0.95");
  zqreal r[5];
  ASSERT_LE(sInf_ConfZ1mean(&mean, &n, &sigma, &C, r), ERInexact);
  // A two-sided level of 0.95 leaves 0.025 in each tail, so the quantile is taken at (1 + 0.95) /
  // 2 = 0.975. Here se = 8 / sqrt(40), about 1.265.
  const M z = NormalQuantile(M(0.975)), se = M(8) / Sqrt(M(40));
  EXPECT_TRUE(Near(r[0], z, 1e-11));
  EXPECT_TRUE(Near(r[1], M("101.3") + z * se, 1e-12));
  EXPECT_TRUE(Near(r[2], M("101.3") - z * se, 1e-12));
  EXPECT_TRUE(Near(r[3], se, 1e-14));

  // The first sample is reused from above. The variances of the two means add: 64/40 + 100/50 =
  // 1.6 + 2 = 3.6, so se2 is about 1.897. The difference 3.3 takes r[3] and moves the error to
  // r[4].
  const zqreal m2 = Z("98"), n2 = Z("50"), sigma2 = Z("10"), C90 = Z("0.9");
  ASSERT_LE(sInf_ConfZ2mean(&mean, &m2, &n, &n2, &sigma, &sigma2, &C90, r), ERInexact);
  const M z90 = NormalQuantile(M(0.95)), se2 = Sqrt(M(64) / M(40) + M(100) / M(50));
  EXPECT_TRUE(Near(r[0], z90, 1e-11));
  EXPECT_TRUE(Near(r[1], M("3.3") + z90 * se2, 1e-11));
  EXPECT_TRUE(Near(r[2], M("3.3") - z90 * se2, 1e-11));
  // 101.3 - 98 has an exact decimal result, so it is compared as text and not within a tolerance.
  EXPECT_TRUE(Is(r[3], "3.3"));
  EXPECT_TRUE(Near(r[4], se2, 1e-14));
}

// The error of a proportion comes from the observed p. The two-sample call adds up the separate
// errors of p and p2 and does not pool them, unlike the two-proportion hypothesis test.
TEST(InferConfZ, ProportionsAgainstTheOracle) {
  const zqreal x = Z("62"), n = Z("150"), C = Z("0.99");
  zqreal r[7];
  ASSERT_LE(sInf_ConfZ1prop(&x, &n, &C, r), ERInexact);
  const M p = M(62) / M(150), se = Sqrt(p * (M(1) - p) / M(150)), z = NormalQuantile(M(0.995));
  EXPECT_TRUE(Near(r[0], z, 1e-11));
  EXPECT_TRUE(Near(r[1], p + z * se, 1e-11));
  EXPECT_TRUE(Near(r[2], p - z * se, 1e-11));
  EXPECT_TRUE(Near(r[3], p, 1e-14));
  EXPECT_TRUE(Near(r[4], se, 1e-13));

  const zqreal x2 = Z("40"), n2 = Z("120");
  ASSERT_LE(sInf_ConfZ2prop(&x, &x2, &n, &n2, &C, r), ERInexact);
  const M p2 = M(40) / M(120), d = p - p2;
  const M se2 = Sqrt(p * (M(1) - p) / M(150) + p2 * (M(1) - p2) / M(120));
  EXPECT_TRUE(Near(r[1], d + z * se2, 1e-11));
  EXPECT_TRUE(Near(r[2], d - z * se2, 1e-11));
  EXPECT_TRUE(Near(r[3], p, 1e-14));
  EXPECT_TRUE(Near(r[4], p2, 1e-14));
  EXPECT_TRUE(Near(r[5], d, 1e-13));
  EXPECT_TRUE(Near(r[6], se2, 1e-13));
}

// 30 of 30 against 0 of 25 gives a difference of 1, and p(1 - p) is 0 in both samples, so both
// bounds collapse onto 1. The call reports ERProbabilityRange but still fills the array, unlike
// ERInvalidInput.
TEST(InferConfZ, DifferenceOfProportionsReachingOneIsFlagged) {
  const zqreal n1 = Z("30"), n2 = Z("25"), zero = ZQ_0, C = Z("0.95");
  zqreal r[7];
  EXPECT_EQ(sInf_ConfZ2prop(&n1, &zero, &n1, &n2, &C, r), ERProbabilityRange);
  EXPECT_TRUE(Is(r[1], "1"));
  EXPECT_TRUE(Is(r[2], "1"));
  EXPECT_TRUE(Is(r[5], "1"));
  // The mirrored case, 0 of 30 against 25 of 25, reaches the other end at -1.
  EXPECT_EQ(sInf_ConfZ2prop(&zero, &n2, &n1, &n2, &C, r), ERProbabilityRange);
  EXPECT_TRUE(Is(r[1], "-1"));
}

TEST(InferConfT, OneMeanAgainstTheOracle) {
  const zqreal mean = Z("12.6"), s = Z("2.2"), C = Z("0.95");
  // One degree of freedom has the heaviest tails, with a critical t near 12.7 against about 2.06
  // for 24.
  for (int nu : {1, 5, 24}) {
    const zqreal n = Z(std::to_string(nu + 1));
    zqreal r[5];
    ASSERT_LE(sInf_ConfT1mean(&mean, &s, &n, &C, r), ERInexact) << nu;
    const M t = StudentQuantile(M(nu), M(0.975)), se = M("2.2") / Sqrt(M(nu + 1));
    EXPECT_TRUE(Is(r[0], std::to_string(nu)));
    EXPECT_TRUE(Near(r[1], t, 1e-10)) << nu;
    EXPECT_TRUE(Near(r[2], M("12.6") + t * se, 1e-10)) << nu;
    EXPECT_TRUE(Near(r[3], M("12.6") - t * se, 1e-10)) << nu;
    EXPECT_TRUE(Is(r[4], "1"));
  }
}

// With n = 1 the degrees of freedom n - 1 = 0 are already stored in r[0] when the call fails, so
// an error here does not mean an untouched array.
TEST(InferConfT, OneMeanOfASingleValueHasNoDegreesOfFreedom) {
  const zqreal mean = Z("3"), s = Z("1"), n = ZQ_1, C = Z("0.95");
  zqreal r[5];
  EXPECT_GT(sInf_ConfT1mean(&mean, &s, &n, &C, r), ERInexact);
  EXPECT_TRUE(Is(r[0], "0"));
}

TEST(InferConfT, TwoMeansPooledAndSeparate) {
  const zqreal m1 = Z("5.5"), m2 = Z("4.25"), s1 = Z("1.5"), s2 = Z("0.75"), n1 = Z("9"), n2 = Z("16"), C = Z("0.9");
  zqreal r[6];
  ASSERT_LE(sInf_ConfT2mean(&m1, &m2, &s1, &s2, &n1, &n2, &C, true, r), ERInexact);
  // The pooled variance weights each variance by n - 1: (8 * 2.25 + 15 * 0.5625) / 23, about
  // 1.149. The second root is sqrt(25/144) = 5/12, which makes the standard error about 0.447.
  const M sp = Sqrt((M(8) * M(2.25) + M(15) * M(0.5625)) / M(23)) * Sqrt(M(1) / M(9) + M(1) / M(16));
  const M t = StudentQuantile(M(23), M(0.95));
  EXPECT_TRUE(Is(r[0], "23"));
  EXPECT_TRUE(Near(r[1], t, 1e-10));
  EXPECT_TRUE(Near(r[2], M(1.25) + t * sp, 1e-10));
  EXPECT_TRUE(Near(r[3], M(1.25) - t * sp, 1e-10));
  EXPECT_TRUE(Is(r[4], "1.25"));
  EXPECT_TRUE(Is(r[5], "1"));

  ASSERT_LE(sInf_ConfT2mean(&m1, &m2, &s1, &s2, &n1, &n2, &C, false, r), ERInexact);
  const M a = M(2.25) / M(9), b = M(0.5625) / M(16);
  // Welch's formula with a = 0.25 and b = 0.03515625 gives about 10.3 degrees of freedom, against
  // 23 when pooled. The quantile must therefore accept a fractional count.
  const M df = (a + b) * (a + b) / (a * a / M(8) + b * b / M(15));
  const M tw = StudentQuantile(df, M(0.95));
  EXPECT_TRUE(Near(r[0], df, 1e-13));
  EXPECT_TRUE(Near(r[1], tw, 1e-9));
  EXPECT_TRUE(Near(r[2], M(1.25) + tw * Sqrt(a + b), 1e-9));
}

TEST(InferConf, InvalidInputsLeaveTheArrayUntouched) {
  const zqreal v = Z("5"), n = Z("10"), C = Z("0.95"), one = ZQ_1, zero = ZQ_0, frac = Z("3.5"), big = Z("11");
  zqreal r[7];
  // The marker 777 shows whether a rejected call wrote anything. Seven elements hold the longest
  // result read in this file, that of the two-proportion interval.
  for (auto &x : r) x = Z("777");
  EXPECT_EQ(sInf_ConfZ1mean(&v, &zero, &v, &C, r), ERInvalidInput);
  EXPECT_EQ(sInf_ConfZ1mean(&v, &n, &zero, &C, r), ERInvalidInput);
  // A confidence level of 1 would need an infinite critical value. The level 0 is refused as well,
  // in the last call below.
  EXPECT_EQ(sInf_ConfZ1mean(&v, &n, &v, &one, r), ERInvalidInput);
  EXPECT_EQ(sInf_ConfZ2mean(&v, &v, &n, &frac, &v, &v, &C, r), ERInvalidInput);
  // 11 successes in 10 trials.
  EXPECT_EQ(sInf_ConfZ1prop(&big, &n, &C, r), ERInvalidInput);
  EXPECT_EQ(sInf_ConfZ2prop(&v, &frac, &n, &n, &C, r), ERInvalidInput);
  EXPECT_EQ(sInf_ConfT1mean(&v, &zero, &n, &C, r), ERInvalidInput);
  EXPECT_EQ(sInf_ConfT1mean(&v, &v, &frac, &C, r), ERInvalidInput);
  EXPECT_EQ(sInf_ConfT2mean(&v, &v, &v, &v, &one, &n, &C, false, r), ERInvalidInput);
  EXPECT_EQ(sInf_ConfT2mean(&v, &v, &v, &v, &n, &n, &zero, false, r), ERInvalidInput);
  // One check after all the calls is enough, since a write by an earlier call would still show.
  for (const auto &x : r) EXPECT_TRUE(Is(x, "777"));
}

}  // namespace
