// Linear regression, the linearisable models and their predictions.
#include "numlib/stats_regression.h"

#include <gtest/gtest.h>

#include <functional>

#include "decimal/transcendental.h"
#include "numlib/stats_predict.h"
#include "tests/numlib/stats_test_util.h"

namespace {

using namespace stattest;

// Has one member for each output pointer of sRegression, so two fits can be compared member by
// member through pointers to members.
struct Fit {
  zqreal m, b, r, r2, covS, covP;
};

// Asks for all six results at once, so the code returned covers the slope and intercept as well as
// r. The frequencies in d are read only when withFreq is set; otherwise a null accessor is passed.
Errors Regress(const Data &d, STRegMode mode, Fit *f, bool withFreq = false) {
  return sRegression(&d, nullptr, d.Count(), Get, withFreq ? Freq : nullptr, mode, &f->m, &f->b, &f->r, &f->r2,
                     &f->covS, &f->covP);
}

// y of each model for slope m and intercept b, with the library's own functions at 15 digits.
zqreal ModelY(STRegMode mode, const zqreal &m, const zqreal &b, const zqreal &x) {
  zqreal t, u, y;
  switch (mode) {
    case RegLogarithmic:
      filn(&x, &t);
      fimul(&m, &t, &u);
      firadd(&u, &b, &y);
      break;
    // Here m is the rate in the exponent, b * e^(m*x). In RegExponent below, m is itself the base,
    // b * m^x.
    case RegExponential:
      fimul(&m, &x, &t);
      fiexpm(&t, &u, nullptr);
      fimul(&b, &u, &y);
      break;
    case RegPower:
      fpow(&x, &m, &t, PowSpecialValues);
      fimul(&b, &t, &y);
      break;
    case RegExponent:
      fpow(&m, &x, &t, PowSpecialValues);
      fimul(&b, &t, &y);
      break;
    case RegInverse:
      fidiv(&m, &x, &t);
      firadd(&t, &b, &y);
      break;
    // RegLinear and RegMedMed share the straight line. Any other mode lands here too, so a new
    // model needs its own case before it joins the tests.
    default:
      fimul(&m, &x, &t);
      firadd(&t, &b, &y);
      break;
  }
  return y;
}

TEST(StatsRegression, EveryModelRecoversItsCoefficientsAndPredictsBack) {
  struct Case {
    STRegMode mode;
    const char *m, *b;
  } cases[] = {
      {RegLinear, "2", "3"},   {RegLogarithmic, "3", "2"}, {RegExponential, "0.4", "1.5"}, {RegPower, "1.5", "2"},
      {RegExponent, "2", "3"}, {RegInverse, "4", "1"},     {RegMedMed, "-0.5", "7.25"},
  };
  for (const auto &c : cases) {
    Data d;
    // Every x is positive, because the logarithmic and power models need ln x and the inverse
    // model divides by x.
    for (const char *x : {"0.5", "1", "2", "3", "4.5", "6", "7"}) d.Add(Z(x), ModelY(c.mode, Z(c.m), Z(c.b), Z(x)));
    Fit f;
    // A failed fit ends the test here, since the predictions below would have no usable
    // coefficients.
    ASSERT_EQ(Regress(d, c.mode, &f), ERNone) << c.mode;
    EXPECT_TRUE(Is(f.m, c.m)) << "model " << c.mode;
    EXPECT_TRUE(Is(f.b, c.b)) << "model " << c.mode;
    EXPECT_TRUE(Near(f.r2, 1, 1e-11)) << "model " << c.mode;
    for (unsigned i = 0; i < d.Count(); ++i) {
      zqreal y, x;
      // Codes up to ERInexact count as success, because a correctly rounded prediction may still
      // report that it is inexact.
      ASSERT_EQ(sPredictY(c.mode, &f.m, &f.b, &d.x[i], &y) > ERInexact, false);
      EXPECT_TRUE(Near(y, D(d.y[i]), 1e-11)) << "model " << c.mode << " x " << S(d.x[i]);
      // Solving for x gets ten times the tolerance of y, as it can enlarge rounding errors:
      // dividing by a slope of 0.4 multiplies them by 2.5.
      ASSERT_EQ(sPredictX(c.mode, &f.m, &f.b, &d.y[i], &x) > ERInexact, false);
      EXPECT_TRUE(Near(x, D(d.x[i]), 1e-10)) << "model " << c.mode << " y " << S(d.y[i]);
    }
  }
}

TEST(StatsRegression, StatisticsOfALine) {
  // x 1..4, y 2, 3, 5, 6: Sxx 5, Syy 10, Sxy 7.
  const Data d = FromText({"1", "2", "3", "4"}, {"2", "3", "5", "6"});
  Fit f;
  ASSERT_EQ(Regress(d, RegLinear, &f), ERNone);
  // The slope is 7/5. With means 2.5 and 4 the intercept is 4 - 1.4 * 2.5 = 0.5. The sample
  // covariance divides 7 by n - 1 = 3, the population one by n = 4.
  EXPECT_TRUE(Is(f.m, "1.4"));
  EXPECT_TRUE(Is(f.b, "0.5"));
  EXPECT_TRUE(Is(f.covS, "2.33333333333"));
  EXPECT_TRUE(Is(f.covP, "1.75"));
  EXPECT_TRUE(Is(f.r, "0.989949493661"));  // 7/sqrt(50)
  EXPECT_TRUE(Is(f.r2, "0.98"));
}

TEST(StatsRegression, TheSquareOfRIsTakenBeforeRIsRounded) {
  // r = 6/sqrt(60) = 0.7745966692414...: squared after rounding it would read 0.599999999999.
  const Data d = FromText({"1", "2", "3", "4", "5"}, {"2", "4", "5", "4", "5"});
  Fit f;
  ASSERT_EQ(Regress(d, RegLinear, &f), ERNone);
  EXPECT_TRUE(Is(f.r, "0.774596669241"));
  // Sxx is 10 and both Syy and Sxy are 6, so the exact square is 36/60.
  EXPECT_TRUE(Is(f.r2, "0.6"));
}

TEST(StatsRegression, FrequenciesCountPointsRepeatedly) {
  // The weights 2, 1 and 3 stand for six points. Counting rows instead would divide the sample
  // covariance by 2 rather than 5.
  const Data weighted = FromText({"1", "2", "3"}, {"1", "3", "4"}, {"2", "1", "3"});
  const Data expanded = FromText({"1", "1", "2", "3", "3", "3"}, {"1", "1", "3", "4", "4", "4"});
  Fit a, b;
  ASSERT_EQ(Regress(weighted, RegLinear, &a, true), ERNone);
  ASSERT_EQ(Regress(expanded, RegLinear, &b), ERNone);
  for (auto p : {&Fit::m, &Fit::b, &Fit::r, &Fit::r2, &Fit::covS, &Fit::covP})
    EXPECT_TRUE(zqtest::Same(a.*p, b.*p)) << S(a.*p) << " vs " << S(b.*p);
}

TEST(StatsRegression, DegenerateData) {
  Fit f;
  const Data one = FromText({"1"}, {"1"});
  // Even when the fit is refused, r is written, as NaN.
  EXPECT_EQ(Regress(one, RegLinear, &f), ERInsufisantData);
  EXPECT_EQ(f.r.kind, ZQKindNaN);

  // Equal x: r is 1 by the 0/0 rule; slope and intercept cannot be had.
  const Data vertical = FromText({"2", "2"}, {"1", "5"});
  EXPECT_EQ(Regress(vertical, RegLinear, &f), ERInsufisantData);
  EXPECT_TRUE(Is(f.r, "1"));
  EXPECT_EQ(f.m.kind, ZQKindNaN);
  EXPECT_EQ(f.b.kind, ZQKindNaN);
  // With null for every result but r, the same points succeed: the code depends on which results
  // are asked for.
  zqreal r = ZQ_0;
  EXPECT_EQ(
      sRegression(&vertical, nullptr, 2, Get, nullptr, RegLinear, nullptr, nullptr, &r, nullptr, nullptr, nullptr),
      ERNone);

  // Logarithms of negative x: no point is usable.
  const Data negative = FromText({"-1", "-2", "-3"}, {"1", "2", "3"});
  EXPECT_EQ(Regress(negative, RegLogarithmic, &f), ERInsufisantData);

  const Data badFreq = FromText({"1", "2"}, {"1", "2"}, {"1", "-2"});
  EXPECT_EQ(Regress(badFreq, RegLinear, &f, true), ERWeightIsLT0);
}

TEST(StatsPredict, ModelsOutsideTheLinearisableOnesAreRefused) {
  // Both start as a number, so the NaN found in y on the first pass must have been written by the
  // call.
  zqreal y = ZQ_0, x = ZQ_0;
  const zqreal one = ZQ_1;
  for (STRegMode mode : {RegLogistic, RegQuadratic, RegTrigonometric, STRegMode(12), STRegMode(-1)}) {
    EXPECT_EQ(sPredictY(mode, &one, &one, &one, &y), ERInvalidInput);
    EXPECT_EQ(y.kind, ZQKindNaN);
    EXPECT_EQ(sPredictX(mode, &one, &one, &one, &x), ERInvalidInput);
  }
}

TEST(StatsPredict, ArithmeticFailuresStopWithTheirCode) {
  zqreal out = ZQ_0;
  const zqreal zero = ZQ_0, one = ZQ_1, two = ZQ_2, neg = ZQ_N1;
  // Solving for x takes (2 - 1) / 0.
  EXPECT_EQ(sPredictX(RegLinear, &zero, &one, &two, &out), ERDivZ);  // slope 0
  EXPECT_EQ(out.kind, ZQKindNaN);
  EXPECT_EQ(sPredictY(RegLogarithmic, &one, &one, &neg, &out), ERLnNeg);
  EXPECT_EQ(out.kind, ZQKindNaN);
  EXPECT_EQ(sPredictY(RegInverse, &one, &one, &zero, &out), ERDivZ);
}

TEST(StatsPredict, InverseModelXStaysAtWorkingPrecision) {
  const zqreal m = ZQ_1, b = ZQ_0, y = ZQ_3;
  zqreal x = ZQ_0;
  ASSERT_EQ(sPredictX(RegInverse, &m, &b, &y, &x), ERInexact);
  EXPECT_TRUE(Is(x, "0.333333333333333"));
  // The arguments trade places here: y = 3 is the slope and m = 1 the value to reach. The quotient
  // is again 1/3, but the linear model rounds it to 12 digits where the inverse model keeps 15.
  ASSERT_LE(sPredictX(RegLinear, &y, &b, &m, &x), ERInexact);
  EXPECT_TRUE(Is(x, "0.333333333333"));
}

}  // namespace
