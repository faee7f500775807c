// Polynomial regression and polynomial predictions.
#include <gtest/gtest.h>

#include <vector>

#include "numlib/stats_predict.h"
#include "numlib/stats_regression.h"
#include "tests/numlib/stats_test_util.h"

namespace {

using namespace stattest;

// Points of the polynomial with ascending coefficients at the given x, exact in decimal.
Data PolyData(const std::vector<std::string> &coefs, const std::vector<std::string> &xs) {
  Data d;
  for (const auto &xt : xs) {
    const zqreal x = Z(xt);
    zqreal y = Z(coefs.back()), t{};
    for (size_t i = coefs.size() - 1; i-- > 0;) {
      const zqreal c = Z(coefs[i]);
      fimul(&y, &x, &t);
      firadd(&t, &c, &y);
    }
    d.Add(x, y);
  }
  return d;
}

struct PolyFit {
  zqreal coefs[5]{};
  zqreal work[36]{};
  zqreal r2{};
  int order;
};

Errors FitPoly(const Data &d, int order, PolyFit *f) {
  for (auto &c : f->coefs) c = Z("12345");
  f->order = order;
  return sRegressionPoly(&d, nullptr, d.Count(), Get, nullptr, f->coefs, &f->order, f->work, &f->r2);
}

TEST(StatsPoly, FitsItsOwnPolynomialsAndPredictsThemBack) {
  const std::vector<std::string> xs = {"-2", "-1", "-0.5", "0", "1", "1.5", "2", "3", "4"};
  const std::vector<std::vector<std::string>> polys = {
      {"2", "-3", "0.5"},
      {"-1", "0.25", "2", "-0.75"},
      {"3", "-2", "0.5", "1.25", "-0.125"},
  };
  for (const auto &p : polys) {
    const int order = int(p.size()) - 1;
    const Data d = PolyData(p, xs);
    PolyFit f;
    ASSERT_EQ(FitPoly(d, order, &f), ERNone) << "order " << order;
    EXPECT_EQ(f.order, order);
    for (int i = 0; i <= order; ++i)
      EXPECT_TRUE(Near(f.coefs[i], D(Z(p[i])), 1e-11)) << "order " << order << " x^" << i;
    EXPECT_TRUE(Near(f.r2, 1, 1e-11));
    // The fitted array goes to the predictor as it is.
    for (unsigned i = 0; i < d.Count(); ++i) {
      zqreal y{};
      ASSERT_LE(sPredictYPoly(f.order, f.coefs, &d.x[i], &y), ERInexact);
      EXPECT_TRUE(Near(y, D(d.y[i]), 1e-10)) << "order " << order << " x " << S(d.x[i]);
    }
  }
}

TEST(StatsPoly, OrderMustBeTwoOrMoreAndBelowTheCount) {
  const Data four = PolyData({"1", "1", "1"}, {"1", "2", "3", "4"});
  PolyFit f;
  EXPECT_EQ(FitPoly(four, 1, &f), ERInsufisantData);
  EXPECT_EQ(FitPoly(four, 4, &f), ERInsufisantData);
  for (int i = 0; i <= 4; ++i) EXPECT_EQ(f.coefs[i].kind, ZQKindNaN);
  EXPECT_EQ(f.r2.kind, ZQKindNaN);
  EXPECT_EQ(FitPoly(four, 3, &f), ERNone);
}

TEST(StatsPoly, SingularSystemLowersTheOrder) {
  // Three distinct x values cannot fix a cubic: the fit falls back to the quadratic through them.
  const Data d = PolyData({"1", "2", "3"}, {"-1", "0", "1", "-1", "0", "1"});
  PolyFit f;
  ASSERT_EQ(FitPoly(d, 3, &f), ERNone);
  EXPECT_EQ(f.order, 2);
  EXPECT_TRUE(Is(f.coefs[0], "1"));
  EXPECT_TRUE(Is(f.coefs[1], "2"));
  EXPECT_TRUE(Is(f.coefs[2], "3"));
  EXPECT_EQ(f.coefs[3].kind, ZQKindNaN);
}

TEST(StatsPoly, NoSpreadInXHasNoSolution) {
  const Data d = FromText({"2", "2", "2", "2"}, {"1", "2", "3", "4"});
  PolyFit f;
  EXPECT_EQ(FitPoly(d, 3, &f), ERNoSol);
  EXPECT_EQ(f.order, 2);
  for (int i = 0; i <= 3; ++i) EXPECT_EQ(f.coefs[i].kind, ZQKindNaN);
}

TEST(StatsPoly, DeterminationOfANoisyFit) {
  // y = x^2 plus alternating noise: the quadratic explains most but not all of the spread.
  const Data d = FromText({"0", "1", "2", "3", "4", "5"}, {"0.5", "0.5", "4.5", "8.5", "16.5", "24.5"});
  PolyFit f;
  ASSERT_EQ(FitPoly(d, 2, &f), ERNone);
  EXPECT_GT(D(f.r2), 0.98);
  EXPECT_LT(D(f.r2), 1.0);
}

TEST(StatsPoly, PredictionOfLowOrders) {
  const zqreal coefs[3] = {Z("5"), Z("-2"), Z("3")};  // 5 - 2x + 3x^2
  const zqreal x = Z("2");
  zqreal y{};
  ASSERT_EQ(sPredictYPoly(2, coefs, &x, &y), ERNone);
  EXPECT_TRUE(Is(y, "13"));
  ASSERT_EQ(sPredictYPoly(0, coefs, &x, &y), ERNone);
  EXPECT_TRUE(Is(y, "5"));  // a constant
  EXPECT_EQ(sPredictYPoly(-1, coefs, &x, &y), ERInvalidInput);
  EXPECT_EQ(y.kind, ZQKindNaN);
}

bool StopAtOnce(const zqreal *, const zqreal *, const zqreal *, const zqreal *, void *, int) { return true; }

int calls = 0;
bool Count(const zqreal *, const zqreal *, const zqreal *, const zqreal *, void *, int count) {
  calls = count;
  return false;
}

TEST(StatsPoly, PredictXInvertsAFittedMonotoneCubic) {
  // y = 1 + 2x + 0.5x^3 rises everywhere, so each y has exactly one x.
  const Data d = PolyData({"1", "2", "0", "0.5"}, {"-3", "-2", "-1", "-0.5", "0", "0.5", "1", "2", "3"});
  PolyFit f;
  ASSERT_EQ(FitPoly(d, 3, &f), ERNone);
  for (unsigned i = 0; i < d.Count(); ++i) {
    zqreal x{};
    ASSERT_EQ(sPredictXPoly(f.order, f.coefs, &d.y[i], &x, nullptr), ERNone) << S(d.y[i]);
    EXPECT_TRUE(Near(x, D(d.x[i]), 1e-10)) << S(d.y[i]);
  }
}

TEST(StatsPoly, PredictXSolvesForTheValue) {
  const zqreal coefs[3] = {Z("-6"), Z("1"), Z("1")};  // x^2 + x - 6 = (x + 3)(x - 2)
  const zqreal zero = ZQ_0, fourteen = Z("14");
  zqreal x{};
  calls = 0;
  ASSERT_EQ(sPredictXPoly(2, coefs, &zero, &x, Count), ERNone);
  EXPECT_TRUE(Is(x, "2") || Is(x, "-3")) << S(x);
  EXPECT_GT(calls, 0);
  ASSERT_EQ(sPredictXPoly(2, coefs, &fourteen, &x, nullptr), ERNone);  // x = 4 or -5
  EXPECT_TRUE(Is(x, "4") || Is(x, "-5")) << S(x);
}

TEST(StatsPoly, PredictXReportsTheFindersOutcome) {
  const zqreal coefs[3] = {Z("1"), Z("0"), Z("1")};  // x^2 + 1 never reaches 0
  const zqreal zero = ZQ_0;
  zqreal x{};
  EXPECT_EQ(sPredictXPoly(2, coefs, &zero, &x, nullptr), ERZeroFinderExtemumFound);
  EXPECT_TRUE(Near(x, 0, 1e-5)) << S(x);
  EXPECT_EQ(sPredictXPoly(2, coefs, &zero, &x, StopAtOnce), ERUserBreak);
  EXPECT_EQ(x.kind, ZQKindNaN);
  EXPECT_EQ(sPredictXPoly(-1, coefs, &zero, &x, nullptr), ERInvalidInput);
}

}  // namespace
