// Polynomial regression and polynomial predictions.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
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
    // Evaluation starts from the highest coefficient, so coefs must hold at least one entry.
    zqreal y = Z(coefs.back()), t{};
    // Horner's scheme, from the highest power down: multiply by x, add the next coefficient. For
    // {2, -3, 0.5} at x = -2, y goes 0.5, then -1 - 3 = -4, then 8 + 2 = 10. The test i-- > 0
    // compares before decrementing, which lets the unsigned index reach 0 and still end the loop.
    for (size_t i = coefs.size() - 1; i-- > 0;) {
      const zqreal c = Z(coefs[i]);
      fimul(&y, &x, &t);
      firadd(&t, &c, &y);
    }
    d.Add(x, y);
  }
  return d;
}

// Room for one fit of order 4 at most: an order n needs n + 1 coefficients, stored from x^0
// upwards. The work array is scratch space for the regression.
struct PolyFit {
  zqreal coefs[5]{};
  zqreal work[36]{};
  zqreal r2{};
  // Goes in as the order asked for and comes back as the order fitted, which can be lower.
  int order;
};

Errors FitPoly(const Data &d, int order, PolyFit *f) {
  // A known filler shows whether a failed or reduced fit really overwrote its coefficients with
  // NaN.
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
    // A polynomial with k coefficients has order k - 1.
    const int order = int(p.size()) - 1;
    const Data d = PolyData(p, xs);
    PolyFit f;
    ASSERT_EQ(FitPoly(d, order, &f), ERNone) << "order " << order;
    EXPECT_EQ(f.order, order);
    for (int i = 0; i <= order; ++i)
      EXPECT_TRUE(Near(f.coefs[i], D(Z(p[i])), 1e-11)) << "order " << order << " x^" << i;
    // The points lie on the curve itself, so nothing is left unexplained and R^2 is 1 up to
    // rounding.
    EXPECT_TRUE(Near(f.r2, 1, 1e-11));
    // The fitted array goes to the predictor as it is.
    for (unsigned i = 0; i < d.Count(); ++i) {
      zqreal y{};
      // Accepts every code up to ERInexact, so a rounded prediction passes and the value is judged
      // by the next line. The check depends on the numeric order of the error codes.
      ASSERT_LE(sPredictYPoly(f.order, f.coefs, &d.x[i], &y), ERInexact);
      EXPECT_TRUE(Near(y, D(d.y[i]), 1e-10)) << "order " << order << " x " << S(d.x[i]);
    }
  }
}

// Data far from x = 0 (years, loads in the millions, x between -9 and -3) and their least-squares
// polynomials computed in exact arithmetic: the coefficients of the powers of x, R^2 and the
// fitted value at the last x, each to 10 significant digits at least. The loads are fitted by their
// model, the quadratic (higher terms of such data are round-off of the data themselves).
struct TFarCase {
  // Key into the map of data sets; a name that is not there makes at() throw.
  const char *data;
  int order;
  const char *r2;
  const char *at;
  const char *predicted;
  // Needs order + 1 entries, since the comparison loop indexes from 0 to order without checking
  // the size.
  std::vector<std::string> coefs;  // ascending
};

::testing::AssertionResult Relative(const zqreal &actual, const std::string &expected, double tol) {
  // The tolerance is scaled by the expected value because the coefficients run from about 1E13
  // down to about 3E-15, where one absolute limit could not serve them all. An expected value of 0
  // would therefore demand exact equality.
  const double a = D(actual), e = D(Z(expected));
  // NaN and infinity are turned down first, so a fit that produced no number cannot pass.
  if (std::isfinite(a) && std::fabs(a - e) <= tol * std::fabs(e)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << S(actual) << " is not within " << tol << " (relative) of " << expected;
}

TEST(StatsPoly, FitsFarFromZeroToTenDigits) {
  const std::vector<std::string> yearsX = {"2000", "2001", "2002", "2003", "2004", "2005",
                                           "2006", "2007", "2008", "2009", "2010"};
  const std::vector<std::string> yearsY = {"282.2", "285.0", "287.6", "290.1", "292.8", "295.5",
                                           "298.4", "301.2", "304.1", "306.8", "309.3"};
  const std::vector<std::string> longleyX = {"1947", "1948", "1949", "1950", "1951", "1952", "1953", "1954",
                                             "1955", "1956", "1957", "1958", "1959", "1960", "1961", "1962"};
  const std::vector<std::string> longleyY = {"60323", "61122", "60171", "61187", "63221", "63639", "64989", "63761",
                                             "66019", "67857", "68169", "66513", "68655", "69564", "69331", "70551"};
  const std::vector<std::string> pontiusX = {
      "150000",  "300000",  "450000",  "600000",  "750000",  "900000",  "1050000", "1200000", "1350000", "1500000",
      "1650000", "1800000", "1950000", "2100000", "2250000", "2400000", "2550000", "2700000", "2850000", "3000000"};
  const std::vector<std::string> pontiusY = {"0.110413", "0.220004", "0.329464", "0.438770", "0.547943",
                                             "0.656962", "0.765852", "0.874590", "0.983197", "1.09165",
                                             "1.19997",  "1.30813",  "1.41617",  "1.52406",  "1.63181",
                                             "1.73941",  "1.84687",  "1.95419",  "2.06137",  "2.16840"};
  const std::vector<std::string> filipX = {"-8.78",   "-8.4826", "-8.1853", "-7.8879", "-7.5905", "-7.2932", "-6.9958",
                                           "-6.6984", "-6.4011", "-6.1037", "-5.8063", "-5.5089", "-5.2116", "-4.9142",
                                           "-4.6168", "-4.3195", "-4.0221", "-3.7247", "-3.4274", "-3.13"};
  const std::vector<std::string> filipY = {"0.8510162", "0.8390881", "0.8282768", "0.8166534", "0.8066953",
                                           "0.7964733", "0.7876426", "0.7782633", "0.7707885", "0.7632581",
                                           "0.7573142", "0.7509910", "0.7467179", "0.7425144", "0.7399992",
                                           "0.7371842", "0.7364738", "0.7358688", "0.7369633", "0.7377466"};
  // The map is const, so the lookup below goes through at(), which never inserts an empty data
  // set.
  const std::map<std::string, Data> sets = {{"years", FromText(yearsX, yearsY)},
                                            {"longley", FromText(longleyX, longleyY)},
                                            {"pontius", FromText(pontiusX, pontiusY)},
                                            {"filip", FromText(filipX, filipY)}};
  const std::vector<TFarCase> cases = {
      {"years", 2, "0.999797894042", "2010", "309.503496503", {"32310.2027972", "-34.6620046620", "0.00932400932401"}},
      {"years",
       3,
       "0.999857776762",
       "2010",
       "309.402097902",
       {"22734652.7284", "-34003.3545843", "16.9513403263", "-0.00281662781663"}},
      {"years",
       4,
       "0.999987012357",
       "2010",
       "309.286713287",
       {"-25875503328.2", "51633464.9948", "-38637.0951340", "12.8497474747", "-0.00160256410256"}},
      {"longley", 2, "0.944728095920", "1962", "70468.3872549", {"-25614352.2497", "25561.1084034", "-6.35574229692"}},
      {"longley",
       3,
       "0.948019473111",
       "1962",
       "70114.7012384",
       {"19320241023.7", "-29668965.1246", "15186.5963296", "-2.59110634807"}},
      {"longley",
       4,
       "0.953360661402",
       "1962",
       "70510.4284056",
       {"1.23585082391E13", "-25282726209.8", "19395981.7455", "-6613.26416839", "0.845570870048"}},
      {"pontius",
       2,
       "0.999999999971",
       "3000000",
       "2.16840301883",
       {"0.000673657017544", "7.32059517658E-7", "-3.16102123997E-15"}},
      {"filip",
       2,
       "0.999450402202",
       "-3.13",
       "0.736725681424",
       {"0.791201667008", "0.0309358460565", "0.00432312390381"}},
      {"filip",
       3,
       "0.999922935645",
       "-3.13",
       "0.738300917451",
       {"0.828245704458", "0.0517717318596", "0.00800454068024", "0.000206068669265"}},
      {"filip",
       4,
       "0.999948446098",
       "-3.13",
       "0.737962056718",
       {"0.795694975962", "0.0271386300522", "0.00131076557478", "-0.000570674335379", "-0.0000326088582974"}},
  };
  for (const TFarCase &c : cases) {
    const Data &d = sets.at(c.data);
    PolyFit f;
    // A fit of the full order is required here: a silent reduction would leave the highest
    // coefficients undefined.
    ASSERT_EQ(FitPoly(d, c.order, &f), ERNone) << c.data << " order " << c.order;
    ASSERT_EQ(f.order, c.order);
    for (int i = 0; i <= c.order; ++i)
      EXPECT_TRUE(Relative(f.coefs[i], c.coefs[size_t(i)], 1e-10)) << c.data << " order " << c.order << " x^" << i;
    EXPECT_TRUE(Relative(f.r2, c.r2, 1e-10)) << c.data << " order " << c.order;
    // The prediction uses a separate centred fit, because powers of x cancel heavily this far from
    // zero. In the quartic for the years, terms near 2.6E10 and larger combine to about 309, which
    // costs some eight digits. The coefficients of plain powers are still checked above, only not
    // used to predict.
    TPolyFitCentred centred;
    // The order is passed by pointer and may be changed, while the case is const, so the call gets
    // a copy.
    int order = c.order;
    ASSERT_EQ(sRegressionPolyCentred(&d, nullptr, d.Count(), Get, &order, &centred), ERNone);
    zqreal y{};
    const zqreal at = Z(c.at);
    ASSERT_LE(sPredictYPolyCentred(&centred, &at, &y), ERInexact);
    EXPECT_TRUE(Relative(y, c.predicted, 1e-10)) << c.data << " order " << c.order;
  }
}

TEST(StatsPoly, OrderMustBeTwoOrMoreAndBelowTheCount) {
  // Four points of 1 + x + x^2. They can determine at most four coefficients, so order 3 is the
  // highest allowed and order 4 is refused; order 1 is below the minimum.
  const Data four = PolyData({"1", "1", "1"}, {"1", "2", "3", "4"});
  PolyFit f;
  EXPECT_EQ(FitPoly(four, 1, &f), ERInsufisantData);
  EXPECT_EQ(FitPoly(four, 4, &f), ERInsufisantData);
  // The failed call for order 4 sets all five slots to NaN, so none keeps the filler.
  for (int i = 0; i <= 4; ++i) EXPECT_EQ(f.coefs[i].kind, ZQKindNaN);
  EXPECT_EQ(f.r2.kind, ZQKindNaN);
  // The limit itself works: a cubic through four distinct x values.
  EXPECT_EQ(FitPoly(four, 3, &f), ERNone);
}

TEST(StatsPoly, SingularSystemLowersTheOrder) {
  // Three distinct x values cannot fix a cubic: the fit falls back to the quadratic through them.
  const Data d = PolyData({"1", "2", "3"}, {"-1", "0", "1", "-1", "0", "1"});
  PolyFit f;
  ASSERT_EQ(FitPoly(d, 3, &f), ERNone);
  // The call succeeds with a lower order than asked for, so a caller has to use the returned order
  // and not the requested one.
  EXPECT_EQ(f.order, 2);
  EXPECT_TRUE(Is(f.coefs[0], "1"));
  EXPECT_TRUE(Is(f.coefs[1], "2"));
  EXPECT_TRUE(Is(f.coefs[2], "3"));
  // The slot of the dropped power is NaN, not 0. Evaluating with the old order 3 would therefore
  // give no usable number.
  EXPECT_EQ(f.coefs[3].kind, ZQKindNaN);
}

TEST(StatsPoly, NoSpreadInXHasNoSolution) {
  const Data d = FromText({"2", "2", "2", "2"}, {"1", "2", "3", "4"});
  PolyFit f;
  EXPECT_EQ(FitPoly(d, 3, &f), ERNoSol);
  // The order is lowered from 3 to 2 and then no further, since 2 is the smallest this regression
  // accepts; with a single x value even the quadratic has no unique solution.
  EXPECT_EQ(f.order, 2);
  // All slots of the requested order are cleared, including the one above the order finally tried.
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
  // 5 - 4 + 12 = 13.
  ASSERT_EQ(sPredictYPoly(2, coefs, &x, &y), ERNone);
  EXPECT_TRUE(Is(y, "13"));
  // Order 0 uses the first coefficient alone, so x has no influence.
  ASSERT_EQ(sPredictYPoly(0, coefs, &x, &y), ERNone);
  EXPECT_TRUE(Is(y, "5"));  // a constant
  // y still holds 5 from the call before, so the NaN below shows that a refused order clears the
  // output.
  EXPECT_EQ(sPredictYPoly(-1, coefs, &x, &y), ERInvalidInput);
  EXPECT_EQ(y.kind, ZQKindNaN);
}

// Progress callback for the root finder; returning true asks it to stop.
bool StopAtOnce(const zqreal *, const zqreal *, const zqreal *, const zqreal *, void *, int) { return true; }

// Kept at file level so that the callback can record its last count without using the void
// pointer. A test has to reset it before relying on it.
int calls = 0;
bool Count(const zqreal *, const zqreal *, const zqreal *, const zqreal *, void *, int count) {
  calls = count;
  // False lets the search go on.
  return false;
}

TEST(StatsPoly, PredictXInvertsAFittedMonotoneCubic) {
  // y = 1 + 2x + 0.5x^3 rises everywhere, so each y has exactly one x.
  const Data d = PolyData({"1", "2", "0", "0.5"}, {"-3", "-2", "-1", "-0.5", "0", "0.5", "1", "2", "3"});
  PolyFit f;
  ASSERT_EQ(FitPoly(d, 3, &f), ERNone);
  for (unsigned i = 0; i < d.Count(); ++i) {
    zqreal x{};
    // A null callback runs the search without interruption checks.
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
  // Both roots are valid answers; which one the finder reaches depends on its starting points, so
  // the test accepts either.
  EXPECT_TRUE(Is(x, "2") || Is(x, "-3")) << S(x);
  EXPECT_GT(calls, 0);
  // The equation solved is p(x) - 14 = 0, that is x^2 + x - 20 = (x + 5)(x - 4).
  ASSERT_EQ(sPredictXPoly(2, coefs, &fourteen, &x, nullptr), ERNone);  // x = 4 or -5
  EXPECT_TRUE(Is(x, "4") || Is(x, "-5")) << S(x);
}

TEST(StatsPoly, PredictXReportsTheFindersOutcome) {
  const zqreal coefs[3] = {Z("1"), Z("0"), Z("1")};  // x^2 + 1 never reaches 0
  const zqreal zero = ZQ_0;
  zqreal x{};
  // The curve has its minimum 1 at x = 0. The finder reports that extremum as its own outcome and
  // still returns its position in x, which must not be taken for a solution.
  EXPECT_EQ(sPredictXPoly(2, coefs, &zero, &x, nullptr), ERZeroFinderExtemumFound);
  // The tolerance is wide because the curve is flat at the minimum: moving x by 1e-6 changes the
  // value by only 1e-12.
  EXPECT_TRUE(Near(x, 0, 1e-5)) << S(x);
  EXPECT_EQ(sPredictXPoly(2, coefs, &zero, &x, StopAtOnce), ERUserBreak);
  // An interrupted search gives NaN, unlike the extremum outcome above, which leaves a finite x.
  EXPECT_EQ(x.kind, ZQKindNaN);
  EXPECT_EQ(sPredictXPoly(-1, coefs, &zero, &x, nullptr), ERInvalidInput);
}

}  // namespace
