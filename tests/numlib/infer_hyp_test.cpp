// Z and T hypothesis tests, against values computed with MPFR.
#include <gtest/gtest.h>

#include "numlib/infer_tests.h"
#include "tests/numlib/infer_oracle.h"

namespace {

using namespace infertest;
using stattest::Is;

// P of the alternative from the standard normal or Student lower tail F at the statistic.
template <typename Cdf>
M PValue(Cdf lower, const M &stat, InferAltHypoth alt) {
  // The lower tail at the statistic is itself the P value when the alternative is "less".
  if (alt == AltLess) return lower(stat);
  if (alt == AltGreater) return M(1) - lower(stat);
  // Folding the statistic to -|stat| and doubling that tail relies on a distribution symmetric
  // about 0, which the normal and Student ones are. A statistic of 2 or of -2 gives 2 * 0.0228 =
  // 0.0455 in the normal case.
  return M(2) * lower(M(0) - Abs(stat));
}

// Turns the oracle's upper tail into the lower tail that PValue expects.
M NormalLower(const M &z) { return M(1) - NormalUpper(z); }

// Critical quantile level of the alternative.
M Level(double alpha, InferAltHypoth alt) {
  // For alpha 0.05 the levels are 0.05 for less, 0.95 for greater and 0.025 for two-sided. The
  // two-sided case thus yields the negative quantile, about -1.96 for the normal, and the expected
  // critical bounds below depend on that sign.
  return M(alt == AltLess ? alpha : alt == AltGreater ? 1 - alpha : alpha / 2);
}

// The numbers make the standard error 6 / sqrt(36) = 1, so the statistic is exactly 2 and a
// critical mean is simply 50 plus the critical z.
TEST(InferHypZ1mean, AgainstTheOracle) {
  const zqreal mean = Z("52"), n = Z("36"), mu0 = Z("50"), sigma = Z("6"), alpha = Z("0.05");
  // The cast relies on the three alternatives having the values 0, 1 and 2.
  for (int a = 0; a < 3; ++a) {
    const InferAltHypoth alt = InferAltHypoth(a);
    zqreal r[8];
    ASSERT_LE(sInf_HypZ1mean(&mean, &n, &mu0, &sigma, &alpha, alt, r), ERInexact);
    const M p = PValue(NormalLower, M(2), alt), c = NormalQuantile(Level(0.05, alt));
    EXPECT_TRUE(Is(r[1], "2"));
    EXPECT_TRUE(Is(r[2], "52"));
    EXPECT_TRUE(Near(r[3], p, 1e-11)) << a;
    // r[0] is 1 when P is at least alpha, that is when the null hypothesis is kept. Here P is
    // about 0.977 for less, 0.023 for greater and 0.046 for two-sided, so just the first gives 1.
    EXPECT_EQ(D(r[0]), p.d() >= 0.05 ? 1.0 : 0.0);
    EXPECT_TRUE(Near(r[4], c, 1e-11)) << a;
    EXPECT_TRUE(Near(r[5], M(50) + c, 1e-11)) << a;
    // With the negative two-sided c, r[5] is the lower bound, about 48.04, and r[6] the upper,
    // about 51.96. A one-sided test has a single critical mean, which is stored in both places.
    EXPECT_TRUE(Near(r[6], alt == AltNotEqual ? M(50) - c : M(50) + c, 1e-11)) << a;
    EXPECT_TRUE(Is(r[7], "1"));
  }
}

TEST(InferHypZ2mean, AgainstTheOracle) {
  const zqreal m1 = Z("10.4"), m2 = Z("9.1"), n1 = Z("25"), n2 = Z("30"), s1 = Z("2"), s2 = Z("2.5"), alpha = Z("0.01");
  zqreal r[8];
  ASSERT_LE(sInf_HypZ2mean(&m1, &m2, &n1, &n2, &s1, &s2, &alpha, AltGreater, r), ERInexact);
  // The squared deviations 4 and 6.25 over their sizes give se of about 0.607, and so z of about
  // 2.14.
  const M se = Sqrt(M(4) / M(25) + M(6.25) / M(30)), d = M("1.3"), z = d / se;
  EXPECT_TRUE(Near(r[1], z, 1e-13));
  EXPECT_TRUE(Is(r[2], "1.3"));
  EXPECT_TRUE(Near(r[3], NormalUpper(z), 1e-11));
  const M c = NormalQuantile(M(0.99));
  EXPECT_TRUE(Near(r[4], c, 1e-11));
  // Around the null difference 0.
  EXPECT_TRUE(Near(r[5], c * se, 1e-11));
  // The one-sided bound is repeated here, as in the one-mean test.
  EXPECT_TRUE(Near(r[6], c * se, 1e-11));
  EXPECT_TRUE(Is(r[7], "1"));
}

TEST(InferHypZ1prop, AgainstTheOracle) {
  const zqreal x = Z("58"), n = Z("100"), p0 = Z("0.5"), alpha = Z("0.05");
  zqreal r[8];
  ASSERT_LE(sInf_HypZ1prop(&x, &n, &p0, &alpha, AltNotEqual, r), ERInexact);
  // The error uses the hypothesised p0 and not the observed 0.58: sqrt(0.25 / 100) = 0.05, so z =
  // 0.08 / 0.05 = 1.6.
  const M se0 = Sqrt(M(0.25) / M(100)), z = (M("0.58") - M(0.5)) / se0;
  EXPECT_TRUE(Near(r[1], z, 1e-13));
  EXPECT_TRUE(Is(r[2], "0.58"));
  EXPECT_TRUE(Near(r[3], M(2) * NormalUpper(z), 1e-11));
  // c is negative, so adding spread gives the lower bound, about 0.402, and subtracting it gives
  // the upper, about 0.598.
  const M c = NormalQuantile(M(0.025)), spread = c * se0;
  EXPECT_TRUE(Near(r[5], M(0.5) + spread, 1e-11));
  EXPECT_TRUE(Near(r[6], M(0.5) - spread, 1e-11));
  // The last element is the standard error in this test, while the mean tests above expect 1
  // there.
  EXPECT_TRUE(Near(r[7], se0, 1e-13));
}

// This result is two elements longer than the others for Z: the two sample proportions take r[3]
// and r[4], which moves P to r[5] and the critical differences to r[7] and r[8].
TEST(InferHypZ2prop, AgainstTheOracle) {
  const zqreal x1 = Z("45"), x2 = Z("30"), n1 = Z("100"), n2 = Z("90"), alpha = Z("0.05");
  zqreal r[10];
  ASSERT_LE(sInf_HypZ2prop(&x1, &x2, &n1, &n2, &alpha, AltLess, r), ERInexact);
  const M p1 = M(45) / M(100), p2 = M(30) / M(90), pooled = M(75) / M(190);
  // Under the null hypothesis both samples share one proportion, so the error uses the pooled
  // 75/190, about 0.395. That gives z of about 1.64.
  const M z = (p1 - p2) / Sqrt(pooled * (M(1) - pooled) * (M(1) / M(100) + M(1) / M(90)));
  EXPECT_TRUE(Near(r[1], z, 1e-13));
  EXPECT_TRUE(Near(r[2], p1 - p2, 1e-13));
  EXPECT_TRUE(Near(r[3], p1, 1e-14));
  EXPECT_TRUE(Near(r[4], p2, 1e-14));
  EXPECT_TRUE(Near(r[5], M(1) - NormalUpper(z), 1e-11));
  // For "less" the critical z is the lower quantile, about -1.645, so the critical difference is
  // negative, about -0.117.
  const M c = NormalQuantile(M(0.05));
  // Around the null difference 0 with the pooled error of z.
  const M se = (p1 - p2) / z;
  EXPECT_TRUE(Near(r[7], c * se, 1e-11));
  EXPECT_TRUE(Near(r[8], c * se, 1e-11));
  EXPECT_TRUE(Is(r[9], "1"));
  EXPECT_TRUE(Is(r[0], "1"));  // p1 > p2: no evidence for less
}

// The degrees of freedom take r[4] in the T results, so the critical value and its bounds sit one
// place later than in the Z result for one mean.
TEST(InferHypT1mean, AgainstTheOracle) {
  const zqreal mean = Z("5.2"), s = Z("1.1"), n = Z("10"), mu0 = Z("5"), alpha = Z("0.05");
  for (int a = 0; a < 3; ++a) {
    const InferAltHypoth alt = InferAltHypoth(a);
    zqreal r[9];
    ASSERT_LE(sInf_HypT1mean(&mean, &s, &n, &mu0, &alpha, alt, r), ERInexact);
    const M se = M("1.1") / Sqrt(M(10)), t = M("0.2") / se;
    // The lambda fixes the 9 degrees of freedom, which leaves the one-argument lower tail that
    // PValue calls.
    const M p = PValue([](const M &x) { return StudentCdf(M(9), x); }, t, alt);
    const M c = StudentQuantile(M(9), Level(0.05, alt));
    EXPECT_TRUE(Near(r[1], t, 1e-13));
    EXPECT_TRUE(Is(r[2], "5.2"));
    EXPECT_TRUE(Near(r[3], p, 1e-10)) << a;
    EXPECT_TRUE(Is(r[4], "9"));
    EXPECT_TRUE(Near(r[5], c, 1e-10)) << a;
    EXPECT_TRUE(Near(r[6], M(5) + c * se, 1e-10)) << a;
    EXPECT_TRUE(Near(r[7], alt == AltNotEqual ? M(5) - c * se : M(5) + c * se, 1e-10)) << a;
    EXPECT_TRUE(Is(r[8], "1"));
    // t is about 0.575, which is weak evidence in each direction. P stays well above 0.05 for all
    // three alternatives, so the null hypothesis is kept each time.
    EXPECT_TRUE(Is(r[0], "1"));
  }
}

// With equal sizes and deviations the pooled and separate errors are both s * sqrt(2/12). Welch's
// formula also reduces to (2a)^2 / (2a^2 / 11) = 22, the pooled count.
TEST(InferHypT2mean, PooledAndSeparateAgreeForEqualSamples) {
  const zqreal m1 = Z("20.5"), m2 = Z("18.2"), s = Z("3.1"), n = Z("12"), alpha = Z("0.05");
  zqreal pooled[9], separate[9];
  ASSERT_LE(sInf_HypT2mean(&m1, &m2, &s, &s, &n, &n, &alpha, true, AltNotEqual, pooled), ERInexact);
  ASSERT_LE(sInf_HypT2mean(&m1, &m2, &s, &s, &n, &n, &alpha, false, AltNotEqual, separate), ERInexact);
  EXPECT_NEAR(D(pooled[1]), D(separate[1]), 1e-13);
  EXPECT_TRUE(Is(pooled[4], "22"));
  // The separate count is the result of a division, so it is allowed a rounding error, while the
  // pooled 12 + 12 - 2 must be exact.
  EXPECT_NEAR(D(separate[4]), 22, 1e-12);
  const M t = M("2.3") / (M("3.1") * Sqrt(M(2) / M(12)));
  EXPECT_TRUE(Near(pooled[1], t, 1e-13));
  // t is positive, about 1.82, so it is negated to take the lower tail before doubling.
  EXPECT_TRUE(Near(pooled[3], M(2) * StudentCdf(M(22), M(0) - t), 1e-10));
}

TEST(InferHypT2mean, WelchDegreesOfFreedomAreNotWhole) {
  const zqreal m1 = Z("20.5"), m2 = Z("22"), s1 = Z("3.1"), s2 = Z("1.4"), n1 = Z("8"), n2 = Z("15"), alpha = Z("0.1");
  zqreal r[9];
  ASSERT_LE(sInf_HypT2mean(&m1, &m2, &s1, &s2, &n1, &n2, &alpha, false, AltLess, r), ERInexact);
  const M a = M("3.1") * M("3.1") / M(8), b = M("1.4") * M("1.4") / M(15);
  // a is about 1.201 and b about 0.131, which gives roughly 8.56 degrees of freedom, close to the
  // 7 of the first sample because its variance dominates.
  const M df = (a + b) * (a + b) / (a * a / M(7) + b * b / M(14));
  const M se = Sqrt(a + b), t = M("-1.5") / se;
  EXPECT_TRUE(Near(r[4], df, 1e-13));
  // Guards against a count rounded to a whole number before it is stored or used for P.
  EXPECT_FALSE(fiInteger(&r[4]));
  EXPECT_TRUE(Near(r[1], t, 1e-13));
  EXPECT_TRUE(Near(r[3], StudentCdf(df, t), 1e-10));
  const M c = StudentQuantile(df, M(0.1));
  EXPECT_TRUE(Near(r[5], c, 1e-9));
  EXPECT_TRUE(Near(r[6], c * se, 1e-9));

  zqreal p[9];
  ASSERT_LE(sInf_HypT2mean(&m1, &m2, &s1, &s2, &n1, &n2, &alpha, true, AltLess, p), ERInexact);
  // Pooling the same samples gives 8 + 15 - 2 = 21. The statistic changes as well, from about
  // -1.30 to about -1.61, since the smaller sample has the larger deviation.
  EXPECT_TRUE(Is(p[4], "21"));
  const M sp =
      Sqrt((M(7) * M("3.1") * M("3.1") + M(14) * M("1.4") * M("1.4")) / M(21)) * Sqrt(M(1) / M(8) + M(1) / M(15));
  EXPECT_TRUE(Near(p[1], M("-1.5") / sp, 1e-13));
}

TEST(InferHypTests, InvalidInputsLeaveTheArrayUntouched) {
  const zqreal good = Z("5"), n = Z("10"), alpha = Z("0.05"), p0 = Z("0.5");
  // NaN is listed on its own because a plain range comparison need not catch it. 2.5 is bad just
  // for a size; a deviation may be fractional, so the next list omits it.
  const zqreal badSizes[] = {Z("0"), Z("-1"), Z("2.5"), Z("nan")};
  const zqreal badDeviations[] = {Z("0"), Z("-1"), Z("nan")};
  zqreal r[10];
  for (auto &v : r) v = Z("777");
  for (const zqreal &b : badSizes) {
    EXPECT_EQ(sInf_HypZ1mean(&good, &b, &good, &good, &alpha, AltLess, r), ERInvalidInput) << S(b);
    // The first size is valid here, so the refusal must come from the check of the second.
    EXPECT_EQ(sInf_HypZ2mean(&good, &good, &n, &b, &good, &good, &alpha, AltLess, r), ERInvalidInput) << S(b);
    EXPECT_EQ(sInf_HypT1mean(&good, &good, &b, &good, &alpha, AltLess, r), ERInvalidInput) << S(b);
  }
  for (const zqreal &b : badDeviations) {
    EXPECT_EQ(sInf_HypZ1mean(&good, &n, &good, &b, &alpha, AltLess, r), ERInvalidInput) << S(b);
    EXPECT_EQ(sInf_HypT1mean(&good, &b, &n, &good, &alpha, AltLess, r), ERInvalidInput) << S(b);
    EXPECT_EQ(sInf_HypT2mean(&good, &good, &good, &b, &n, &n, &alpha, false, AltLess, r), ERInvalidInput) << S(b);
  }
  const zqreal one = ZQ_1, zero = ZQ_0, eleven = Z("11");
  EXPECT_EQ(sInf_HypZ1mean(&good, &n, &good, &good, &one, AltLess, r), ERInvalidInput);   // alpha 1
  EXPECT_EQ(sInf_HypZ1mean(&good, &n, &good, &good, &zero, AltLess, r), ERInvalidInput);  // alpha 0
  // A value outside the enumeration has to be refused rather than treated as one of the three
  // alternatives.
  EXPECT_EQ(sInf_HypZ1mean(&good, &n, &good, &good, &alpha, InferAltHypoth(5), r), ERInvalidInput);
  EXPECT_EQ(sInf_HypT1mean(&good, &good, &one, &good, &alpha, AltLess, r), ERInvalidInput);  // n must exceed 1
  EXPECT_EQ(sInf_HypZ1prop(&eleven, &n, &p0, &alpha, AltLess, r), ERInvalidInput);           // x > n
  EXPECT_EQ(sInf_HypZ1prop(&good, &n, &zero, &alpha, AltLess, r), ERInvalidInput);           // p0 = 0
  EXPECT_EQ(sInf_HypZ1prop(&good, &n, &one, &alpha, AltLess, r), ERInvalidInput);            // p0 = 1
  const zqreal half = Z("4.5");
  EXPECT_EQ(sInf_HypZ1prop(&half, &n, &p0, &alpha, AltLess, r), ERInvalidInput);  // x not whole
  EXPECT_EQ(sInf_HypZ2prop(&good, &eleven, &n, &n, &alpha, AltLess, r), ERInvalidInput);
  // The second sample of one value is refused although pooling would still leave 10 + 1 - 2 = 9
  // degrees of freedom.
  EXPECT_EQ(sInf_HypT2mean(&good, &good, &good, &good, &n, &one, &alpha, true, AltLess, r), ERInvalidInput);
  for (const auto &v : r) EXPECT_TRUE(Is(v, "777"));
}

// A sample proportion of 0 or 1 is acceptable for one sample because the error comes from p0:
// sqrt(0.3 * 0.7 / 20), about 0.102. Z is then about -2.93 for 0 of 20 and 6.83 for 20 of 20.
TEST(InferHypTests, ProportionTestsAtTheEdges) {
  const zqreal n = Z("20"), zero = ZQ_0, all = Z("20"), p0 = Z("0.3"), alpha = Z("0.05");
  zqreal r[10];
  ASSERT_LE(sInf_HypZ1prop(&zero, &n, &p0, &alpha, AltLess, r), ERInexact);
  EXPECT_TRUE(Is(r[2], "0"));
  EXPECT_TRUE(zqIsFinite(&r[1]));
  ASSERT_LE(sInf_HypZ1prop(&all, &n, &p0, &alpha, AltGreater, r), ERInexact);
  EXPECT_TRUE(Is(r[2], "1"));
  // Both samples without successes: the pooled proportion is 0 and Z is undefined.
  EXPECT_GT(sInf_HypZ2prop(&zero, &zero, &n, &n, &alpha, AltNotEqual, r), ERInexact);
}

}  // namespace
