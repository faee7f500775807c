// The logistic and sinusoidal fits and the median-median line.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "decimal/transcendental.h"
#include "numlib/stats_predict.h"
#include "numlib/stats_regression.h"
#include "tests/numlib/stats_test_util.h"

namespace {

using namespace stattest;

// Shuffles the points so that the fits must sort them.
void Shuffle(Data &d, unsigned seed) {
  // A fixed seed keeps the order, and so a failure, repeatable.
  std::mt19937 rng(seed);
  // A Fisher-Yates shuffle from the end: the point at i - 1 changes places with one drawn from 0
  // to i - 1, itself included. Index 0 needs no step of its own.
  for (unsigned i = d.Count(); i > 1; --i) Swap(&d, 0, i - 1, unsigned(rng() % i));
  // The fit starts from a swap count of zero, whatever the shuffle did to it.
  d.swaps = 0;
}

// Both ends are included, so 0 to 12 makes 13 points. The y values come from the library's own
// prediction, which means a fit to them is checked for recovering the coefficients and not against
// an outside reference.
Data LogisticData(const zqreal coefs[3], int from, int to) {
  Data d;
  for (int i = from; i <= to; ++i) {
    const zqreal x = Z(std::to_string(i));
    zqreal y;
    sPredictYLogistic(coefs, &x, &y);
    d.Add(x, y);
  }
  return d;
}

TEST(StatsLogistic, RecoversGrowingAndFallingCurves) {
  const zqreal cases[][3] = {
      {Z("10"), Z("5"), Z("0.8")}, {Z("250"), Z("40"), Z("0.35")}, {Z("6"), Z("0.2"), Z("-0.5")},  // falling
  };
  int n = 0;
  for (const auto &c : cases) {
    Data d = LogisticData(c, 0, 12);
    // Each curve gets its own seed. n is increased here, so the messages below number the cases
    // from 1.
    Shuffle(d, 11 + n++);
    zqreal fit[3];
    ASSERT_LE(sRegressionLogistic(&d, nullptr, d.Count(), Get, nullptr, Swap, fit), ERInexact);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Near(fit[i], D(c[i]), 1e-11)) << "case " << n << " coef " << i;
    for (unsigned i = 0; i < d.Count(); ++i) {
      zqreal y, x;
      // The forward prediction uses the fitted coefficients, while the inverse below uses the
      // original ones, so an error in the fit cannot be blamed on the inverse.
      ASSERT_LE(sPredictYLogistic(fit, &d.x[i], &y), ERInexact);
      EXPECT_TRUE(Near(y, D(d.y[i]), 1e-11)) << "case " << n;
      ASSERT_LE(sPredictXLogistic(c, &d.y[i], &x), ERInexact);
      // The tolerance is wider than for y because the curve flattens towards its ends, where a
      // rounding in y moves x by much more.
      EXPECT_TRUE(Near(x, D(d.x[i]), 1e-9)) << "case " << n;
    }
  }
}

TEST(StatsLogistic, TooFewPoints) {
  Data d = FromText({"1", "2", "3"}, {"1", "2", "3"});
  // The coefficients start at 0 so that the NaN found afterwards must have been written by the
  // call.
  zqreal fit[3] = {ZQ_0, ZQ_0, ZQ_0};
  EXPECT_EQ(sRegressionLogistic(&d, nullptr, d.Count(), Get, nullptr, Swap, fit), ERInsufisantData);
  for (const auto &c : fit) EXPECT_EQ(c.kind, ZQKindNaN);
}

TEST(StatsLogistic, ConstantDataGiveAFlatCurve) {
  Data d = FromText({"1", "2", "3", "4", "5"}, {"3", "3", "3", "3", "3"});
  zqreal fit[3];
  ASSERT_LE(sRegressionLogistic(&d, nullptr, d.Count(), Get, nullptr, Swap, fit), ERInexact);
  EXPECT_TRUE(Is(fit[0], "3"));
  // A second coefficient of 0 leaves the curve at 3 throughout. It therefore does not matter which
  // point d.x[2] is after the fit has reordered the data.
  EXPECT_TRUE(Is(fit[1], "0"));
  zqreal y;
  ASSERT_LE(sPredictYLogistic(fit, &d.x[2], &y), ERInexact);
  EXPECT_TRUE(Is(y, "3"));
}

TEST(StatsLogistic, ZeroDataEndWithoutAFit) {
  // Every curve through two zero end points is undefined: the searches run out and stop.
  Data d = FromText({"1", "2", "3", "4", "5"}, {"0", "0", "0", "0", "0"});
  zqreal fit[3];
  // The return code does not reveal the missing fit: it stays within ERInexact while the first
  // coefficient is not finite. A caller has to look at the coefficients too.
  EXPECT_LE(sRegressionLogistic(&d, nullptr, d.Count(), Get, nullptr, Swap, fit), ERInexact);
  EXPECT_FALSE(zqIsFinite(&fit[0]));
}

Data WaveData(const zqreal coefs[4], TAngleMode angle, const char *step, int count) {
  Data d;
  const zqreal h = Z(step);
  zqreal x = ZQ_0;
  for (int i = 0; i < count; ++i) {
    zqreal y;
    sPredictYTrig(coefs, &x, &y, angle);
    d.Add(x, y);
    firadd(&x, &h, &x);
  }
  return d;
}

// The steps sample each wave well and cover at least one period. In the degree case 30 degrees a
// step makes 12 points per period, and in the second radian case 29 steps of 0.25 span 7.25, just
// over 2 pi.
TEST(StatsTrig, RecoversWavesInEveryAngleMode) {
  struct Case {
    TAngleMode angle;
    zqreal coefs[4];
    const char *step;
  } cases[] = {
      {AngleRadians, {Z("2"), Z("1.3"), Z("0.4"), Z("5")}, "0.35"},
      {AngleRadians, {Z("0.5"), Z("0.25"), Z("-1"), Z("-3")}, "1"},
      {AngleDegrees, {Z("3"), Z("30"), Z("20"), Z("1")}, "1"},
      {AngleGrads, {Z("1.5"), Z("40"), Z("10"), Z("0")}, "0.8"},
  };
  int n = 0;
  for (const auto &c : cases) {
    Data d = WaveData(c.coefs, c.angle, c.step, 30);
    Shuffle(d, 3 + n++);
    zqreal fit[4];
    ASSERT_EQ(sRegressionTrig(&d, nullptr, d.Count(), Get, nullptr, Swap, fit, c.angle), ERNone) << "case " << n;
    EXPECT_TRUE(Near(fit[0], D(c.coefs[0]), 1e-11)) << "case " << n << " " << S(fit[0]);
    EXPECT_TRUE(Near(fit[1], D(c.coefs[1]), 1e-11)) << "case " << n << " " << S(fit[1]);
    // The phase fit[2] is not compared directly, because phases a full turn apart describe the
    // same wave. The predictions below cover it.
    EXPECT_TRUE(Near(fit[3], D(c.coefs[3]), 1e-11)) << "case " << n << " " << S(fit[3]);
    for (unsigned i = 0; i < d.Count(); ++i) {
      zqreal y;
      ASSERT_LE(sPredictYTrig(fit, &d.x[i], &y, c.angle), ERInexact);
      EXPECT_TRUE(Near(y, D(d.y[i]), 1e-11)) << "case " << n << " x " << S(d.x[i]);
    }
  }
}

// The angle at x = 0.1 is 3 * 0.1 + 0.5 = 0.8, below pi/2, so the arcsine leads back to the same
// x. From a point beyond the first crest the inverse would return a different x with the same y.
TEST(StatsTrig, PredictXGivesThePrincipalAngle) {
  const zqreal coefs[4] = {Z("2"), Z("3"), Z("0.5"), Z("1")};
  const zqreal x = Z("0.1");
  zqreal y, back;
  ASSERT_LE(sPredictYTrig(coefs, &x, &y, AngleRadians), ERInexact);
  ASSERT_LE(sPredictXTrig(coefs, &y, &back, AngleRadians), ERInexact);
  EXPECT_TRUE(Near(back, 0.1, 1e-11));
  // The wave peaks at 1 + 2 = 3, so y = 4 would need a sine of 1.5.
  const zqreal tooHigh = Z("4");
  EXPECT_GT(sPredictXTrig(coefs, &tooHigh, &back, AngleRadians), ERInexact);
  EXPECT_EQ(back.kind, ZQKindNaN);
}

// Three points cannot settle four coefficients.
TEST(StatsTrig, TooFewPoints) {
  Data d = FromText({"1", "2", "3"}, {"1", "2", "3"});
  zqreal fit[4];
  EXPECT_EQ(sRegressionTrig(&d, nullptr, d.Count(), Get, nullptr, Swap, fit, AngleRadians), ERInsufisantData);
  for (const auto &c : fit) EXPECT_EQ(c.kind, ZQKindNaN);
}

struct MedMed {
  zqreal m, b, r, r2, cs, cp;
};

// The fit reorders the points through Swap, so d is not const and its order may differ after the
// call. Frequencies are ignored unless withFreq is set.
Errors FitMedMed(Data &d, MedMed *f, bool withFreq = false) {
  return sRegressionMedMed(&d, nullptr, d.Count(), Get, withFreq ? Freq : nullptr, Swap, &f->m, &f->b, &f->r, &f->r2,
                           &f->cs, &f->cp);
}

TEST(StatsMedMed, ExactLinesForEveryGroupSplit) {
  // 3k, 3k + 1 and 3k + 2 points, down to one point a group.
  for (int n = 3; n <= 11; ++n) {
    Data d;
    for (int i = 0; i < n; ++i) {
      const zqreal x = Z(std::to_string(i * 3 - 4));
      // y first holds the slope as a factor and then receives -0.5x + 7.25. At x = -4 that is
      // 9.25, and all these values are exact in decimal, which allows exact comparisons below.
      zqreal y = Z("-0.5"), t;
      fimul(&y, &x, &t);
      const zqreal b = Z("7.25");
      firadd(&t, &b, &y);
      d.Add(x, y);
    }
    Shuffle(d, unsigned(n));
    MedMed f;
    ASSERT_EQ(FitMedMed(d, &f), ERNone) << n;
    EXPECT_TRUE(Is(f.m, "-0.5")) << n;
    EXPECT_TRUE(Is(f.b, "7.25")) << n;
    // A successful median-median fit still returns NaN for the correlation and for cp, so these
    // outputs must not be read as numbers.
    EXPECT_EQ(f.r.kind, ZQKindNaN);
    EXPECT_EQ(f.cp.kind, ZQKindNaN);
    zqreal y;
    ASSERT_LE(sPredictY(RegMedMed, &f.m, &f.b, &d.x[0], &y), ERInexact);
    EXPECT_TRUE(zqtest::Same(y, d.y[0])) << n;
  }
}

TEST(StatsMedMed, ResistsAnOutlier) {
  // Nine points on y = 2x + 1, one wild: it moves its group's y median only to the neighbouring
  // value 13, so m = 2 and b = (5 + 13 + 17 - 2*15)/3.
  Data d = FromText({"1", "2", "3", "4", "5", "6", "7", "8", "9"}, {"3", "5", "7", "9", "500", "13", "15", "17", "19"});
  MedMed f;
  ASSERT_EQ(FitMedMed(d, &f), ERNone);
  // The slope depends on the outer groups alone: medians (2, 5) and (8, 17) give 12 / 6 = 2. The
  // wild point is in the middle group and can shift just the intercept, from 1 to 5/3.
  EXPECT_TRUE(Is(f.m, "2"));
  EXPECT_TRUE(Is(f.b, "1.66666666667"));
}

// The x and y medians of a group are found separately, so (2, 2) need not be a data point. The
// middle group has two points and averages them: x from 4 and 5, y from 3 and 6.
TEST(StatsMedMed, WorkedExampleWithUnevenGroups) {
  // Groups (1,2,3 | 4 | 5,6,7... ) for 8 points: sizes 3, 2, 3.
  Data d = FromText({"1", "2", "3", "4", "5", "6", "7", "8"}, {"2", "1", "4", "3", "6", "8", "7", "9"});
  MedMed f;
  ASSERT_EQ(FitMedMed(d, &f), ERNone);
  // Medians: (2, 2), (4.5, 4.5), (7, 8): m = 6/5, b = (14.5 - 1.2*13.5)/3.
  EXPECT_TRUE(Is(f.m, "1.2"));
  // (14.5 - 16.2) / 3 = -1.7 / 3, rounded to twelve digits.
  EXPECT_TRUE(Is(f.b, "-0.566666666667"));
}

TEST(StatsMedMed, Failures) {
  MedMed f;
  Data two = FromText({"1", "2"}, {"1", "2"});
  EXPECT_EQ(FitMedMed(two, &f), ERInsufisantData);
  EXPECT_EQ(f.m.kind, ZQKindNaN);
  // With equal x in all three groups the outer medians coincide and the slope would divide by 0.
  Data same = FromText({"1", "1", "1"}, {"1", "2", "3"});
  EXPECT_GT(FitMedMed(same, &f), ERInexact);
  EXPECT_EQ(f.m.kind, ZQKindNaN);
  // The third list holds the frequencies. A negative one has its own error code, and it is reached
  // just because withFreq is set in the call.
  Data badFreq = FromText({"1", "2", "3"}, {"1", "2", "3"}, {"1", "-1", "1"});
  EXPECT_EQ(FitMedMed(badFreq, &f, true), ERWeightIsLT0);
}

}  // namespace
