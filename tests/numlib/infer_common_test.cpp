// The common core of the tests and intervals, against MPFR.
#include "numlib/infer_common.h"

#include <gtest/gtest.h>

#include "tests/numlib/infer_oracle.h"

namespace {

using namespace infertest;

// Checks the references themselves before other tests lean on them. StudentCdf is compared with a
// second evaluation for whole degrees of freedom, on both sides of zero.
TEST(InferOracle, ContinuedFractionAgreesWithTheClosedForms) {
  for (int nu : {1, 2, 3, 4, 7, 10, 31})
    for (double t : {-3.5, -1.0, -0.2, 0.4, 2.0, 6.0}) {
      const double a = StudentCdf(M(nu), M(t)).d(), b = StudentCdfWhole(nu, M(t)).d();
      EXPECT_NEAR(a, b, 1e-15) << nu << " " << t;
    }
  // With 2 degrees of freedom in the numerator the F tail is (1 + 2x/nu)^(-nu/2), here 1.4^-7.5.
  // The chi-square tail with 2 is exp(-x/2).
  EXPECT_NEAR(FUpper(M(2), M(15), M(3)).d(), std::pow(1 + 2.0 * 3 / 15, -7.5), 1e-15);
  EXPECT_NEAR(ChiSquareUpper(M(2), M(3)).d(), std::exp(-1.5), 1e-15);
}

TEST(InferHypZCalc, TwoSidedAtTheFamiliarCriticalValue) {
  const zqreal z = Z("1.96"), alpha = Z("0.05");
  zqreal P, critical, decision;
  ASSERT_LE(HypZCalc(&z, &alpha, AltNotEqual, &P, &critical, &decision), ERInexact);
  EXPECT_TRUE(Near(P, M(2) * NormalUpper(M(1.96)), 1e-11));
  EXPECT_NEAR(D(P), 0.05, 1e-4);
  // The two-sided critical value is reported as the lower one, the quantile at alpha/2 = 0.025, so
  // it is negative even though z is positive.
  EXPECT_TRUE(Near(critical, NormalQuantile(M(0.025)), 1e-11));  // about -1.96
  EXPECT_TRUE(stattest::Is(decision, "0"));                      // P = 0.04999... is below alpha

  // Just inside the critical value P is about 0.0512, and the decision turns to 1: the hypothesis
  // is kept.
  const zqreal inside = Z("1.95");
  ASSERT_LE(HypZCalc(&inside, &alpha, AltNotEqual, &P, &critical, &decision), ERInexact);
  EXPECT_GT(D(P), 0.05);
  EXPECT_TRUE(stattest::Is(decision, "1"));
}

TEST(InferHypZCalc, EveryAlternativeAgainstTheOracle) {
  const zqreal alpha = Z("0.1");
  // 1.2816 lies just beyond the one-sided critical value 1.28155, so the upper-tail P falls barely
  // below 0.1 and the decision is tested close to its edge.
  for (const char *zt : {"-2.5", "-0.3", "0", "0.7", "1.2816", "3.1"}) {
    const zqreal z = Z(zt);
    const M zm = Of(z);
    // Indexed by the numeric value of the alternative: 0 takes the lower tail, 1 the upper tail, 2
    // both.
    const M expectedP[3] = {M(1) - NormalUpper(zm), NormalUpper(zm), M(2) * NormalUpper(Abs(zm))};
    // Alpha is 0.1: the one-sided tests put all of it in one tail, the two-sided one puts 0.05 in
    // each.
    const M expectedC[3] = {NormalQuantile(M(0.1)), NormalQuantile(M(0.9)), NormalQuantile(M(0.05))};
    zqreal P[3], c[3], dec[3];
    for (int alt = 0; alt < 3; ++alt) {
      ASSERT_LE(HypZCalc(&z, &alpha, InferAltHypoth(alt), &P[alt], &c[alt], &dec[alt]), ERInexact);
      EXPECT_TRUE(Near(P[alt], expectedP[alt], 1e-11)) << zt << " alt " << alt;
      EXPECT_TRUE(Near(c[alt], expectedC[alt], 1e-11)) << zt << " alt " << alt;
      // The decision is 1 when P is at least alpha and 0 when it is below.
      EXPECT_EQ(D(dec[alt]), expectedP[alt].d() >= 0.1 ? 1.0 : 0.0) << zt << " alt " << alt;
    }
    // The two one-sided tails must complement each other; the slack leaves room for the rounding
    // of both.
    EXPECT_NEAR(D(P[0]) + D(P[1]), 1.0, 2e-12) << zt;
  }
}

TEST(InferHypZCalc, UnknownAlternativeIsRefused) {
  const zqreal z = ZQ_1, alpha = Z("0.05");
  zqreal P = ZQ_0;
  // 3 and -1 are the values just outside the range 0 to 2, one tried on each routine.
  EXPECT_EQ(HypZCalc(&z, &alpha, InferAltHypoth(3), &P, nullptr, nullptr), ERInvalidInput);
  const zqreal df = Z("5");
  EXPECT_EQ(HypTCalc(&df, &z, &alpha, InferAltHypoth(-1), &P, nullptr, nullptr), ERInvalidInput);
}

TEST(InferHypTCalc, EveryAlternativeAgainstTheOracle) {
  const zqreal alpha = Z("0.05");
  for (int nu : {1, 4, 9, 30}) {
    // The critical values depend only on nu and alpha, so one set serves every t below.
    const M expectedC[3] = {StudentQuantile(M(nu), M(0.05)), StudentQuantile(M(nu), M(0.95)),
                            StudentQuantile(M(nu), M(0.025))};
    // 1.833 is just short of the 0.95 quantile for nu = 9, about 1.8331, so P stays slightly above
    // 0.05 and the decision is 1.
    for (const char *tt : {"-2.2", "0.5", "1.833", "4"}) {
      const zqreal df = Z(std::to_string(nu)), t = Z(tt);
      const M tm = Of(t);
      const M expectedP[3] = {StudentCdf(M(nu), tm), M(1) - StudentCdf(M(nu), tm),
                              M(2) * StudentCdf(M(nu), M(0) - Abs(tm))};
      for (int alt = 0; alt < 3; ++alt) {
        zqreal P, c, dec;
        ASSERT_LE(HypTCalc(&df, &t, &alpha, InferAltHypoth(alt), &P, &c, &dec), ERInexact);
        EXPECT_TRUE(Near(P, expectedP[alt], 1e-10)) << nu << " " << tt << " alt " << alt;
        EXPECT_TRUE(Near(c, expectedC[alt], 1e-10)) << nu << " " << tt << " alt " << alt;
        EXPECT_EQ(D(dec), expectedP[alt].d() >= 0.05 ? 1.0 : 0.0);
      }
    }
  }
}

TEST(InferValidation, ProbabilitiesAndSampleSizes) {
  // Both ends, 0 and 1, are excluded, and NaN counts as invalid.
  struct {
    const char *p;
    bool invalid;
  } probs[] = {{"0", true},   {"1", true},         {"-0.5", true},      {"1.5", true},
               {"nan", true}, {"0.000001", false}, {"0.999999", false}, {"0.5", false}};
  for (const auto &c : probs) {
    const zqreal p = Z(c.p);
    EXPECT_EQ(InvalidProbConf(&p), c.invalid) << c.p;
  }
  // The flag raises the minimum from 1 to 2, so a size of 1 appears with both outcomes. 1E20 is
  // whole and accepted although it exceeds a 64-bit integer, so the check must not depend on such
  // a conversion.
  struct {
    const char *n;
    bool atLeastTwo, invalid;
  } sizes[] = {{"1", false, false},  {"1", true, true},    {"2", true, false},
               {"0", false, true},   {"-3", false, true},  {"2.5", false, true},
               {"nan", false, true}, {"inf", false, true}, {"1E20", true, false}};
  for (const auto &c : sizes) {
    const zqreal n = Z(c.n);
    EXPECT_EQ(InvalidSampSize(&n, c.atLeastTwo), c.invalid) << c.n << " " << c.atLeastTwo;
  }
}

TEST(InferRounding, RealArrayRoundsEveryValueWithTheIncomingCode) {
  zqreal a[3] = {Z("1.23456789012789"), Z("2.000000000005"), Z("7")};
  // Rounding to twelve digits drops digits of a[0], which turns ERNone into ERInexact.
  EXPECT_EQ(RealArray_L(ERNone, a, 2), ERInexact);
  EXPECT_TRUE(stattest::Is(a[0], "1.23456789013"));
  EXPECT_TRUE(stattest::Is(a[1], "2"));  // an exact tie rounds to even
  EXPECT_TRUE(stattest::Is(a[2], "7"));  // beyond the count
  zqreal b[1] = {Z("2.000000000005")};
  // The incoming code settles the tie: ERInexact means the stored digits are not the full value,
  // so 2.000000000005 is not treated as an exact half.
  RealArray_L(ERInexact, b, 1);
  EXPECT_TRUE(stattest::Is(b[0], "2.00000000001"));  // an inexact tie rounds up
  zqreal c[1] = {Z("3")};
  // An error code passes through unchanged.
  EXPECT_EQ(RealArray_L(ERDivZ, c, 1), ERDivZ);
}

TEST(InferConfToZ, TwoSidedCriticalValues) {
  for (const char *ct : {"0.9", "0.95", "0.99", "0.5"}) {
    const zqreal C = Z(ct);
    zqreal z;
    ASSERT_LE(ConfToZValue(&C, &z), ERInexact);
    // The confidence C is the central area, so the quantile is taken at (1 + C)/2: 0.95 gives
    // 0.975 and about 1.96. The result is positive, unlike the two-sided critical value of
    // HypZCalc.
    EXPECT_TRUE(Near(z, NormalQuantile((M(1) + Of(C)) / M(2)), 1e-11)) << ct;
  }
}

}  // namespace
