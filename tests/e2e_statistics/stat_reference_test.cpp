// Both statistics apps against reference values: polynomial fits of data far from x = 0 (years,
// Longley's employment against the year) checked against their exact least-squares results, the
// stores of evaluated columns into an analysis, the analysis Do1VStats names, quartiles with
// frequencies of ones, sine fits across an angle-mode change and predictions of a typed fit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "apps/statistics/stat2_app.h"
#include "calc/core/calc.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/harness_calc.h"

namespace {

using graphingapp::Value;

// The printed real as a double: the calculator's exponent mark and minus sign read as ASCII.
double Number(const std::wstring &printed) {
  // Characters outside the number are dropped, a plus sign and spaces among them, so +16.95 reads
  // as 16.95. An error text such as "error 24" shrinks to e24, which strtod reads as 0.
  std::string ascii;
  for (wchar_t c : printed) {
    if (c == L'\u1D07' || c == L'E' || c == L'e')
      ascii += 'e';
    else if (c == L'\u2212' || c == L'-')
      ascii += '-';
    else if ((c >= L'0' && c <= L'9') || c == L'.')
      ascii += char(c);
  }
  return ascii.empty() ? NAN : std::strtod(ascii.c_str(), nullptr);
}

::testing::AssertionResult Digits(const std::wstring &printed, double expected, double tol = 1e-10) {
  const double v = Number(printed);
  // The tolerance scales with the expected value: for 309.503496503 the default 1e-10 allows about
  // 3.1e-8, some thirty units of the last printed digit. An expected 0 would accept exactly 0
  // only.
  if (std::isfinite(v) && std::fabs(v - expected) <= tol * std::fabs(expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << std::string(printed.begin(), printed.end()) << " is not within " << tol
                                       << " (relative) of " << expected;
}

// Each test gets its own folder and harness with the two-variable app started. The folder is
// declared first, so it is made before the harness and destroyed after it.
class Stat2Reference : public ::testing::Test {
 protected:
  void SetUp() override { graphingapp::StartAppOfType(h, 3); }
  std::wstring FitText(long analysis) {
    std::wstring text;
    h.RunOnCalc([&](CCalc &) {
      const wchar_t *t =
          TStat2Data::Current()->symb.FormulaText(analysis, Stats2VarConstantsAndTypes::FitFormula, true);
      // The text is copied within the call, so the app's pointer is not kept. A null leaves it
      // empty, and the typographic minus becomes ASCII.
      for (const wchar_t *c = t; c != nullptr && *c != 0; ++c) text += *c == L'\u2212' ? L'-' : *c;
    });
    return text;
  }
  CCalcFolder folder;
  CCalcHarness h;
};

// Raw years are hard on the arithmetic: the normal equations of a quartic sum powers up to X^8,
// about 2.56E26 at X = 2000. Cancellation between sums of that size can easily eat the digits
// compared here.
TEST_F(Stat2Reference, PolynomialFitsOfYearsKeepTenDigits) {
  struct TCase {
    const wchar_t *x, *y;
    long type;  // S1(4): 8 quadratic, 9 cubic, 10 quartic
    double r2;
    const wchar_t *at;
    double predicted;
  };
  const wchar_t *const years = L"MAKELIST(X,X,2000,2010,1)";
  const wchar_t *const yearsY = L"{282.2,285.0,287.6,290.1,292.8,295.5,298.4,301.2,304.1,306.8,309.3}";
  const wchar_t *const longley = L"MAKELIST(X,X,1947,1962,1)";
  const wchar_t *const longleyY =
      L"{60323,61122,60171,61187,63221,63639,64989,63761,66019,67857,68169,66513,68655,69564,69331,70551}";
  const TCase cases[] = {
      {years, yearsY, 8, 0.999797894042, L"2010", 309.503496503},
      {years, yearsY, 9, 0.999857776762, L"2010", 309.402097902},
      {years, yearsY, 10, 0.999987012357, L"2010", 309.286713287},
      {longley, longleyY, 8, 0.944728095920, L"1962", 70468.3872549},
      {longley, longleyY, 9, 0.948019473111, L"1962", 70114.7012384},
      {longley, longleyY, 10, 0.953360661402, L"1962", 70510.4284056},
  };
  for (const TCase &c : cases) {
    // rfind from position 0 matches only a text that begins with "error", so npos means the store
    // worked.
    ASSERT_EQ(Value(h, std::wstring(L"C1:=") + c.x).rfind(L"error", 0), std::wstring::npos);
    ASSERT_EQ(Value(h, std::wstring(L"C2:=") + c.y).rfind(L"error", 0), std::wstring::npos);
    ASSERT_EQ(Value(h, L"S1(4):=" + std::to_wstring(c.type)), std::to_wstring(c.type));
    // CoefDet and PredY read what Do2VStats computes, so it must run after both columns and the
    // fit type are in place.
    ASSERT_EQ(Value(h, L"Do2VStats(S1)"), L"1");
    EXPECT_TRUE(Digits(Value(h, L"CoefDet"), c.r2)) << c.type;
    EXPECT_TRUE(Digits(Value(h, std::wstring(L"PredY(") + c.at + L")"), c.predicted)) << c.type;
  }
}

TEST_F(Stat2Reference, TheCubicOfTheYearsShowsTheCoefficientsOfX) {
  ASSERT_EQ(Value(h, L"C1:=MAKELIST(X,X,2000,2010,1)").rfind(L"error", 0), std::wstring::npos);
  ASSERT_EQ(Value(h, L"C2:={282.2,285.0,287.6,290.1,292.8,295.5,298.4,301.2,304.1,306.8,309.3}").rfind(L"error", 0),
            std::wstring::npos);
  ASSERT_EQ(Value(h, L"S1(4):=9"), L"9");
  ASSERT_EQ(Value(h, L"Do2VStats(S1)"), L"1");
  const std::wstring text = FitText(0);
  // -2.81662781663E-3*X^3+16.9513403263*X^2-34003.3545843*X+22734652.7284
  const size_t x3 = text.find(L"*X^3"), x2 = text.find(L"*X^2"), x1 = text.find(L"*X", x2 + 1);
  // The positions are checked before any cutting, since substr with npos as its start would throw.
  // The search for x1 begins past x2, because the first *X in the text belongs to *X^3.
  ASSERT_TRUE(x3 != std::wstring::npos && x2 != std::wstring::npos && x1 != std::wstring::npos) << text;
  EXPECT_TRUE(Digits(text.substr(0, x3), -2.81662781663E-3)) << text;
  // x3 + 5 passes the four characters of *X^3 and the sign after them. The next cut starts at x2 +
  // 4 and keeps its sign, since that coefficient is negative and Number needs the minus.
  EXPECT_TRUE(Digits(text.substr(x3 + 5, x2 - x3 - 5), 16.9513403263)) << text;
  EXPECT_TRUE(Digits(text.substr(x2 + 4, x1 - x2 - 4), -34003.3545843)) << text;
  EXPECT_TRUE(Digits(text.substr(x1 + 2), 22734652.7284)) << text;
}

TEST_F(Stat2Reference, StoringEvaluatedColumnsIntoAnAnalysis) {
  ASSERT_EQ(Value(h, L"C1:={1,2,3}"), L"{1,2,3}");
  ASSERT_EQ(Value(h, L"C2:={2,4,7}"), L"{2,4,7}");
  // A list value is the analysis' data itself; the fit formula takes no list.
  EXPECT_EQ(Value(h, L"S2(1):=C1"), L"{1,2,3}");
  EXPECT_EQ(Value(h, L"S2(5):=C1"), L"error 47");
  // A list of two columns fills the analysis in one store. The least-squares line through (1,2),
  // (2,4), (3,7) has slope 5/2 and passes through (2, 13/3), so X = 4 gives 13/3 + 5 = 9.333.
  EXPECT_EQ(Value(h, L"S2:={C1,C2}"), L"{{1,2,3},{2,4,7}}");
  EXPECT_EQ(Value(h, L"C1"), L"{1,2,3}");
  ASSERT_EQ(Value(h, L"CHECK(2)"), L"1");
  ASSERT_EQ(Value(h, L"Do2VStats(S2)"), L"1");
  EXPECT_EQ(Value(h, L"MeanY"), L"4.33333333333");
  EXPECT_EQ(Value(h, L"PredY(4)"), L"9.33333333333");
}

TEST_F(Stat2Reference, ASineFitFollowsTheAngleMode) {
  // y = 2*SIN(0.5*X+0.3)+1 in radians at X = 0 .. 11.
  ASSERT_EQ(Value(h, L"HAngle:=0"), L"0");
  ASSERT_EQ(Value(h, L"C1:=MAKELIST(X,X,0,11,1)").rfind(L"error", 0), std::wstring::npos);
  // The sine values are computed as the column is stored, so radians must be set first. The later
  // change to degrees leaves these numbers alone and concerns only the fit.
  ASSERT_EQ(Value(h, L"C2:=MAKELIST(2*SIN(0.5*X+0.3)+1,X,0,11,1)").rfind(L"error", 0), std::wstring::npos);
  ASSERT_EQ(Value(h, L"S1(4):=11"), L"11");
  ASSERT_EQ(Value(h, L"Do2VStats(S1)"), L"1");
  const double radians = Number(Value(h, L"PredY(4)"));
  EXPECT_NEAR(radians, 2 * std::sin(2.3) + 1, 1e-6);
  // In degrees the fit is made again: the same data, the same predictions.
  ASSERT_EQ(Value(h, L"HAngle:=1"), L"1");
  ASSERT_EQ(Value(h, L"Do2VStats(S1)"), L"1");
  EXPECT_NEAR(Number(Value(h, L"PredY(4)")), radians, 1e-6);
  ASSERT_EQ(Value(h, L"HAngle:=0"), L"0");
  // Do2VStats is not called after the switch back: PredY alone must give the prediction that suits
  // the new mode.
  EXPECT_NEAR(Number(Value(h, L"PredY(4)")), radians, 1e-6);
}

// After an angle-mode change the statistics are computed again for the analysis they described,
// not for the first checked one: S1 a cubic on years, S3 a sine fit, both checked.
TEST_F(Stat2Reference, AfterAnAngleChangeTheStatisticsStayThoseOfTheAnalysisComputed) {
  ASSERT_EQ(Value(h, L"HAngle:=0"), L"0");
  ASSERT_EQ(Value(h, L"C1:=MAKELIST(X,X,2000,2010,1)").rfind(L"error", 0), std::wstring::npos);
  ASSERT_EQ(Value(h, L"C2:={10.3,11.9,14.2,17.8,21.1,26.4,31,38.2,44.9,53.5,62.8}").rfind(L"error", 0),
            std::wstring::npos);
  ASSERT_EQ(Value(h, L"S1(4):=9"), L"9");
  ASSERT_EQ(Value(h, L"C3:=MAKELIST(X,X,1,12,1)").rfind(L"error", 0), std::wstring::npos);
  ASSERT_EQ(Value(h, L"C4:=MAKELIST(2*SIN(0.5*X+0.3)+1,X,1,12,1)").rfind(L"error", 0), std::wstring::npos);
  ASSERT_EQ(Value(h, L"SetIndep(S3,C3)"), L"1");
  ASSERT_EQ(Value(h, L"SetDepend(S3,C4)"), L"1");
  ASSERT_EQ(Value(h, L"S3(4):=11"), L"11");
  ASSERT_EQ(Value(h, L"CHECK(3)"), L"1");
  ASSERT_EQ(Value(h, L"Do2VStats(S3)"), L"1");
  const double before = Number(Value(h, L"PredY(2)"));
  EXPECT_NEAR(before, 2 * std::sin(1.3) + 1, 1e-6);
  // MeanX tells the two analyses apart: the X values of S3 run from 1 to 12 with mean 6.5, while
  // the years of S1 average 2005.
  EXPECT_EQ(Value(h, L"MeanX"), L"6.5");
  ASSERT_EQ(Value(h, L"HAngle:=1"), L"1");
  EXPECT_NEAR(Number(Value(h, L"PredY(2)")), before, 1e-6) << "S3 fitted again in degrees";
  EXPECT_EQ(Value(h, L"MeanX"), L"6.5");
  ASSERT_EQ(Value(h, L"HAngle:=0"), L"0");
  EXPECT_NEAR(Number(Value(h, L"PredY(2)")), before, 1e-6);
  EXPECT_EQ(Value(h, L"MeanX"), L"6.5") << "and back in radians S3 still";
}

// The coefficient of determination of polynomial fits on years, to every digit (exact rational
// least squares: quadratic 0.99979789404225, cubic 0.99985777676155, quartic 0.99998701235672).
TEST_F(Stat2Reference, TheDeterminationOfPolynomialFitsOnYearsHasEveryDigit) {
  ASSERT_EQ(Value(h, L"C1:=MAKELIST(X,X,2000,2010,1)").rfind(L"error", 0), std::wstring::npos);
  ASSERT_EQ(Value(h, L"C2:={282.2,285.0,287.6,290.1,292.8,295.5,298.4,301.2,304.1,306.8,309.3}").rfind(L"error", 0),
            std::wstring::npos);
  // The texts are compared whole, because a relative 1e-10 would let about the last two digits
  // differ. Each is the exact value rounded to twelve places: 0.99985777676155 becomes
  // 0.999857776762.
  const struct {
    const wchar_t *type, *r2;
  } cases[] = {{L"8", L"0.999797894042"}, {L"9", L"0.999857776762"}, {L"10", L"0.999987012357"}};
  for (const auto &c : cases) {
    ASSERT_EQ(Value(h, std::wstring(L"S1(4):=") + c.type), c.type);
    ASSERT_EQ(Value(h, L"Do2VStats(S1)"), L"1");
    EXPECT_EQ(Value(h, L"CoefDet"), c.r2) << "type " << std::wstring(c.type);
  }
}

TEST_F(Stat2Reference, PredictionsOfATypedFitAreItsFormulaAtX) {
  ASSERT_EQ(Value(h, L"C1:={1,2,3,4}"), L"{1,2,3,4}");
  ASSERT_EQ(Value(h, L"C2:={3,1,4,1}"), L"{3,1,4,1}");
  // At X = 3 the least-squares line of this data gives 2.1, so the 4 of X+1 must come from the
  // typed formula. The second case is 9/2, and the third divides by 3-3 = 0.
  struct TCase {
    const wchar_t *type;
    const wchar_t *formula;
    const wchar_t *entry;
    const wchar_t *expected;
  } cases[] = {
      {L"1", L"'X+1'", L"PredY(3)", L"4"},              // typed over the linear fit
      {L"13", L"'X^2/2'", L"PredY(3)", L"4.5"},         // the user fit type
      {L"13", L"'1/(X-3)'", L"PredY(3)", L"error 24"},  // no real there
  };
  for (const TCase &c : cases) {
    ASSERT_EQ(Value(h, std::wstring(L"S1(4):=") + c.type), c.type);
    ASSERT_EQ(Value(h, std::wstring(L"S1(5):=") + c.formula).rfind(L"error", 0), std::wstring::npos);
    ASSERT_EQ(Value(h, L"Do2VStats(S1)"), L"1");
    EXPECT_EQ(Value(h, c.entry), c.expected) << c.formula;
  }
}

class Stat1Reference : public ::testing::Test {
 protected:
  void SetUp() override { graphingapp::StartAppOfType(h, 2); }
  CCalcFolder folder;
  CCalcHarness h;
};

TEST_F(Stat1Reference, StoringAnEvaluatedColumnIntoAnAnalysis) {
  ASSERT_EQ(Value(h, L"D1:={1,2,3}"), L"{1,2,3}");
  EXPECT_EQ(Value(h, L"H2(1):=D1"), L"{1,2,3}");
  EXPECT_EQ(Value(h, L"H2(2):={\"A\"}"), L"{\"A\"}");
  // The plain 1 replaces the list holding a string before Do1VStats runs, and the mean is then
  // that of 1, 2, 3.
  EXPECT_EQ(Value(h, L"H2(2):=1"), L"1");
  EXPECT_EQ(Value(h, L"D1"), L"{1,2,3}");
  ASSERT_EQ(Value(h, L"CHECK(2)"), L"1");
  ASSERT_EQ(Value(h, L"Do1VStats(H2)"), L"1");
  EXPECT_EQ(Value(h, L"MeanX"), L"2");
}

TEST_F(Stat1Reference, TheResultsDescribeTheAnalysisDo1VStatsNames) {
  ASSERT_EQ(Value(h, L"D1:=MAKELIST(X,X,1,200,1)").rfind(L"error", 0), std::wstring::npos);
  ASSERT_EQ(Value(h, L"D3:={4,8,15,16,23,42}"), L"{4,8,15,16,23,42}");
  ASSERT_EQ(Value(h, L"SetSample(H3,D3)"), L"1");
  ASSERT_EQ(Value(h, L"CHECK(3)"), L"1");
  struct TCase {
    // H3 comes back after H1 to show that the results follow the call in both directions. The six
    // values of H3 sum to 108, mean 18; H1 reads D1 without a SetSample, and 1 to 200 average
    // 100.5.
    const wchar_t *analysis, *count, *mean;
  } cases[] = {{L"H3", L"6", L"18"}, {L"H1", L"200", L"100.5"}, {L"H3", L"6", L"18"}};
  for (const TCase &c : cases) {
    ASSERT_EQ(Value(h, std::wstring(L"Do1VStats(") + c.analysis + L")"), L"1");
    EXPECT_EQ(Value(h, L"NbItem"), c.count) << c.analysis;
    EXPECT_EQ(Value(h, L"MeanX"), c.mean) << c.analysis;
  }
}

TEST_F(Stat1Reference, FrequenciesOfOnesLeaveTheQuartilesAsTheyAre) {
  struct TCase {
    // With an odd count the median belongs to neither half: 1 to 5 splits into {1,2} and {4,5}, so
    // the quartiles are 1.5 and 4.5. With six values the halves are {1,2,3} and {4,5,6}, giving 2
    // and 5.
    const wchar_t *data, *ones, *q1, *median, *q3;
  } cases[] = {
      {L"{1,2,3,4,5}", L"{1,1,1,1,1}", L"1.5", L"3", L"4.5"},
      {L"{1,2,3,4,5,6,7,8,9}", L"{1,1,1,1,1,1,1,1,1}", L"2.5", L"5", L"7.5"},
      {L"{1,2,3,4,5,6}", L"{1,1,1,1,1,1}", L"2", L"3.5", L"5"},
  };
  for (const TCase &c : cases) {
    ASSERT_EQ(Value(h, std::wstring(L"D1:=") + c.data), c.data);
    ASSERT_EQ(Value(h, std::wstring(L"D2:=") + c.ones), c.ones);
    // The constant 1 and the column of ones must give the same quartiles. Do1VStats runs after
    // each SetFreq, so that the results read belong to that frequency.
    for (const wchar_t *freq : {L"1", L"D2"}) {
      ASSERT_EQ(Value(h, std::wstring(L"SetFreq(H1,") + freq + L")"), L"1");
      ASSERT_EQ(Value(h, L"Do1VStats(H1)"), L"1");
      EXPECT_EQ(Value(h, L"Q\u2081"), c.q1) << c.data << " frequency " << freq;
      EXPECT_EQ(Value(h, L"MedVal"), c.median) << c.data << " frequency " << freq;
      EXPECT_EQ(Value(h, L"Q\u2083"), c.q3) << c.data << " frequency " << freq;
    }
  }
}

}  // namespace
