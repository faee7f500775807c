// The linear-regression T test and its intervals, against sums computed with MPFR.
#include "numlib/infer_linreg.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/numlib/infer_oracle.h"

namespace {

using namespace infertest;
using stattest::Data;
using stattest::FromText;
using stattest::Get;
using stattest::Is;

// Receives the outputs of the regression test, declared in the order in which the function takes
// their addresses.
struct LinReg {
  zqreal slope, intercept, r, r2, t, P, df, s, seSlope, seIntercept, sxx;
};

// No frequency callback is passed, so each point counts once, which matches the unweighted sums in
// Compute.
Errors RunTest(const Data &d, InferAltHypoth alt, LinReg *l) {
  return sLinRegTTest(&d, nullptr, d.Count(), Get, nullptr, alt, &l->slope, &l->intercept, &l->r, &l->r2, &l->t, &l->P,
                      &l->df, &l->s, &l->seSlope, &l->seIntercept, &l->sxx);
}

// The least-squares quantities of the points in high precision.
struct Reference {
  M slope, intercept, s, sxx, seSlope, seIntercept, t, xMean;
  int n;
};

// Finds the means first and then sums products of deviations from them. It needs at least three
// points, since s divides by n - 2, and at least two different x, since the slope divides by sxx.
Reference Compute(const std::vector<double> &xs, const std::vector<double> &ys) {
  Reference f;
  f.n = int(xs.size());
  M sx(0), sy(0);
  for (int i = 0; i < f.n; ++i) sx = sx + M(xs[i]), sy = sy + M(ys[i]);
  f.xMean = sx / M(f.n);
  const M yMean = sy / M(f.n);
  M sxy(0);
  f.sxx = M(0);
  for (int i = 0; i < f.n; ++i) {
    sxy = sxy + (M(xs[i]) - f.xMean) * (M(ys[i]) - yMean);
    f.sxx = f.sxx + (M(xs[i]) - f.xMean) * (M(xs[i]) - f.xMean);
  }
  f.slope = sxy / f.sxx;
  f.intercept = yMean - f.slope * f.xMean;
  M sse(0);
  // The residuals need the finished slope and intercept, hence a further pass over the points.
  for (int i = 0; i < f.n; ++i) {
    const M e = M(ys[i]) - (f.slope * M(xs[i]) + f.intercept);
    sse = sse + e * e;
  }
  // Two degrees of freedom are spent on the slope and the intercept.
  f.s = Sqrt(sse / M(f.n - 2));
  f.seSlope = f.s / Sqrt(f.sxx);
  // The second term grows with the distance of the mean x from 0, where the intercept is read off.
  // For kX it is 4.5^2 / 42, about 0.48, against 1/8 for the first.
  f.seIntercept = f.s * Sqrt(M(1) / M(f.n) + f.xMean * f.xMean / f.sxx);
  f.t = f.slope / f.seSlope;
  return f;
}

const std::vector<double> kX = {1, 2, 3, 4, 5, 6, 7, 8};
const std::vector<double> kY = {2.1, 3.9, 6.2, 7.8, 9.9, 12.3, 13.8, 16.4};

Data Points() {
  // std::to_string writes six decimals, so 2.1 becomes "2.100000" and the decimal side gets
  // exactly 2.1. Compute starts from the nearest double, a difference far below the tolerances
  // used here.
  Data d;
  for (size_t i = 0; i < kX.size(); ++i) d.Add(Z(std::to_string(kX[i])), Z(std::to_string(kY[i])));
  return d;
}

TEST(InferLinRegTTest, AgainstTheOracle) {
  const Reference f = Compute(kX, kY);
  const Data d = Points();
  for (int a = 0; a < 3; ++a) {
    LinReg l;
    ASSERT_EQ(RunTest(d, InferAltHypoth(a), &l), ERNone);
    EXPECT_TRUE(Near(l.slope, f.slope, 1e-11));
    EXPECT_TRUE(Near(l.intercept, f.intercept, 1e-11));
    EXPECT_TRUE(Is(l.df, "6"));
    EXPECT_TRUE(Near(l.s, f.s, 1e-10));
    EXPECT_TRUE(Near(l.seSlope, f.seSlope, 1e-10));
    EXPECT_TRUE(Near(l.seIntercept, f.seIntercept, 1e-10));
    EXPECT_TRUE(Near(l.sxx, f.sxx, 1e-14));
    EXPECT_TRUE(Near(l.t, f.t, 1e-10));
    const M lower = StudentCdf(M(6), f.t);
    // The slope is positive, so the upper tail is the one doubled for the two-sided case.
    const M P = a == 0 ? lower : a == 1 ? M(1) - lower : M(2) * (M(1) - lower);
    EXPECT_NEAR(D(l.P), P.d(), 1e-12) << a;
  }
}

// The slope is -1.51, so t is negative and the two-sided P doubles the lower tail, the opposite
// side from the test above.
TEST(InferLinRegTTest, NegativeSlopeTwoSided) {
  const Data d = FromText({"1", "2", "3", "4", "5"}, {"9", "7.5", "7", "4", "3.2"});
  LinReg l;
  ASSERT_EQ(RunTest(d, AltNotEqual, &l), ERNone);
  EXPECT_LT(D(l.t), 0);
  const Reference f = Compute({1, 2, 3, 4, 5}, {9, 7.5, 7, 4, 3.2});
  EXPECT_TRUE(Near(l.P, M(2) * StudentCdf(M(3), f.t), 1e-10));
}

// The points lie on y = 2x + 1, so the residuals and the slope's standard error are 0. The
// quotient 2 / 0 is reported as positive infinity with ERNone, not as a failure. Compute is not
// used, as it would divide by the same zero.
TEST(InferLinRegTTest, PointsOnALineGiveAnInfiniteT) {
  const Data d = FromText({"1", "2", "3", "4"}, {"3", "5", "7", "9"});
  LinReg l;
  ASSERT_EQ(RunTest(d, AltNotEqual, &l), ERNone);
  EXPECT_TRUE(Is(l.s, "0"));
  EXPECT_EQ(l.t.kind, ZQKindPInf);
  EXPECT_TRUE(Is(l.slope, "2"));
  EXPECT_TRUE(Is(l.r, "1"));
}

TEST(InferLinRegTTest, TooFewPointsOrAnUnknownAlternative) {
  const Data d = FromText({"1"}, {"3"});
  LinReg l;
  // A refused call still writes its outputs, as NaN, so a caller cannot mistake old numbers for a
  // result.
  EXPECT_EQ(RunTest(d, AltNotEqual, &l), ERInsufisantData);
  EXPECT_EQ(l.t.kind, ZQKindNaN);
  EXPECT_EQ(l.slope.kind, ZQKindNaN);
  // Eight valid points are supplied, so the alternative is what causes the refusal. 3 is the first
  // value past the three used above.
  EXPECT_EQ(RunTest(Points(), InferAltHypoth(3), &l), ERInvalidInput);
  EXPECT_EQ(l.slope.kind, ZQKindNaN);
  EXPECT_EQ(l.P.kind, ZQKindNaN);
}

// The interval function works from the results of the T test and not from the points, so RunTest
// has to succeed first. Its rounded outputs are good enough for a tolerance of 1e-10.
TEST(InferLinRegIntervals, SlopeAndInterceptAgainstTheOracle) {
  const Reference f = Compute(kX, kY);
  const Data d = Points();
  LinReg l;
  ASSERT_EQ(RunTest(d, AltNotEqual, &l), ERNone);
  const zqreal C = Z("0.95");
  zqreal t, sl, su, il, iu;
  ASSERT_LE(
      sLinRegTTestIntervals(&l.slope, &l.intercept, &l.seSlope, &l.seIntercept, &l.df, &C, &t, &sl, &su, &il, &iu),
      ERInexact);
  const M tStar = StudentQuantile(M(6), M(0.975));
  EXPECT_TRUE(Near(t, tStar, 1e-10));
  // These bounds come back as separate outputs with the lower one first, unlike the arrays of the
  // Z and T intervals for means.
  EXPECT_TRUE(Near(sl, f.slope - tStar * f.seSlope, 1e-10));
  EXPECT_TRUE(Near(su, f.slope + tStar * f.seSlope, 1e-10));
  EXPECT_TRUE(Near(il, f.intercept - tStar * f.seIntercept, 1e-10));
  EXPECT_TRUE(Near(iu, f.intercept + tStar * f.seIntercept, 1e-10));
}

TEST(InferLinRegMeanResponse, ConfidenceAndPredictionIntervals) {
  const Reference f = Compute(kX, kY);
  const Data d = Points();
  LinReg l;
  ASSERT_EQ(RunTest(d, AltNotEqual, &l), ERNone);
  const zqreal x0 = Z("5.5"), C = Z("0.9");
  const M tStar = StudentQuantile(M(6), M(0.95));
  const M yHat = f.slope * M(5.5) + f.intercept;
  // The squared distance of x0 from the mean x, relative to sxx: (5.5 - 4.5)^2 / 42, about 0.024.
  // Both intervals widen as x0 moves away from the mean.
  const M dist = (M(5.5) - f.xMean) * (M(5.5) - f.xMean) / f.sxx;
  for (bool prediction : {false, true}) {
    zqreal y, se, t, lo, hi;
    ASSERT_LE(sLinRegTMeanResp(&d, nullptr, d.Count(), Get, nullptr, prediction, &l.slope, &l.intercept, &l.s, &l.sxx,
                               &x0, &C, &y, &se, &t, &lo, &hi),
              ERInexact);
    // A prediction adds 1 under the root for the scatter of a single new observation. The factor
    // on s goes from sqrt(0.024 + 0.125), about 0.386, to about 1.072, while the centre yHat and
    // the critical t stay the same.
    const M seRef = f.s * Sqrt(dist + (prediction ? M(1) : M(0)) + M(1) / M(8));
    EXPECT_TRUE(Near(y, yHat, 1e-11));
    EXPECT_TRUE(Near(se, seRef, 1e-10)) << prediction;
    EXPECT_TRUE(Near(t, tStar, 1e-10));
    EXPECT_TRUE(Near(lo, yHat - tStar * seRef, 1e-10)) << prediction;
    EXPECT_TRUE(Near(hi, yHat + tStar * seRef, 1e-10)) << prediction;
  }
}

}  // namespace
