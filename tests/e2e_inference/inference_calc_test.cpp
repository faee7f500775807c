// The Inference app's calculations on a running calculator: the Z and T procedures with the
// app's own decision, the intervals lower bound first, the chi-square tests, the regression
// inference and the one-way ANOVA, and the errors that store nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/inference/inference_app.h"
#include "apps/inference/inference_calc.h"
#include "calc/core/calc.h"
#include "decimal/constants.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/harness_calc.h"

namespace {

using graphingapp::Value;
using CAT = InferenceConstantsAndTypes;

// Each case is typed on a running calculator and its answer compared as text, so every digit,
// minus sign and exponent mark in the expected string counts. Tests first set the app's variables
// by such entries, then run the procedure through Compute, and only then read the results back
// through ExpectAll. Results left by one Compute stay readable until a later one succeeds.
struct TCase {
  const wchar_t *entry;
  const wchar_t *expected;
};

class InferenceCalc : public ::testing::Test {
 protected:
  void SetUp() override { graphingapp::StartAppOfType(h, 4); }
  void ExpectAll(const std::vector<TCase> &cases) {
    for (const TCase &c : cases) EXPECT_EQ(Value(h, c.entry), c.expected) << std::wstring(c.entry);
  }
  // Searching backwards from position 0 makes this a test for the prefix "error". A failed ASSERT
  // leaves only this helper: the remaining entries are skipped, but the calling test goes on.
  void Run(const std::vector<const wchar_t *> &entries) {
    for (const wchar_t *e : entries) ASSERT_EQ(Value(h, e).rfind(L"error", 0), std::wstring::npos) << std::wstring(e);
  }
  // Callers accept any code up to ERInexact, since rounding in the decimal arithmetic is no
  // failure of the procedure.
  Errors Compute() {
    Errors e = ERNone;
    h.RunOnCalc([&](CCalc &) { e = Inference::Compute(*TInferData::Current()); });
    return e;
  }
  bool Computed() {
    bool computed = false;
    h.RunOnCalc([&](CCalc &) { computed = TInferData::Current()->IsComputed(); });
    return computed;
  }
  // Declared before the harness, so it is constructed first and still exists while the harness is
  // destroyed.
  CCalcFolder folder;
  CCalcHarness h;
};

// The score is (0.461368 - 0.5) / (0.2887 / sqrt(50)) = -0.9462. Its lower tail 0.172 exceeds
// 0.05, hence Result 0, and the critical value is 0.5 - 1.64485 * 0.040828 = 0.43284.
TEST_F(InferenceCalc, TheDefaultZTestOfOneMeanRejectsNothing) {
  ASSERT_LE(Compute(), ERInexact);
  EXPECT_TRUE(Computed());
  ExpectAll({{L"TestScore", L"-0.946205374811"},
             {L"Prob", L"0.172021922639"},
             {L"CritScore", L"-1.64485362695"},
             {L"CritVal1", L"0.432843347747"},
             {L"TestValue", L"0.461368"},
             {L"Result", L"0"}});
}

TEST_F(InferenceCalc, TheDecisionIsOneWhenTheNullHypothesisIsRejected) {
  // AltHyp counts from 0 here, so 2 is the two-sided test; the Home functions call the same
  // alternative 3.
  Run({L"Method:=0", L"InfType:=4", L"AltHyp:=2", L"Mean\u2081:=5.51666666667", L"s\u2081:=0.426223728418",
       L"n\u2081:=6", L"\u03BC\u2080:=5"});
  // The standard error is 0.426224 / sqrt(6) = 0.174005, so t = 0.516667 / 0.174005 = 2.969. The
  // two-sided P of 0.0312 lies below 0.05 and the decision becomes 1.
  ASSERT_LE(Compute(), ERInexact);
  ExpectAll({{L"TestScore", L"2.96926148421"}, {L"Prob", L"3.11836521102\u1D07-2"}, {L"DF", L"5"}, {L"Result", L"1"}});
}

TEST_F(InferenceCalc, IntervalsGiveTheLowerTailScoreAndTheLowerBoundFirst) {
  Run({L"Method:=1", L"InfType:=0"});
  ASSERT_LE(Compute(), ERInexact);
  ExpectAll({{L"CritVal1", L"0.356201151128"}, {L"CritVal2", L"0.566534848872"}, {L"CritScore", L"-2.57582930355"}});
  // Method stays 1 from the first Run, so this turns the Z interval into a T interval with 50 - 1
  // = 49 degrees of freedom.
  Run({L"InfType:=4"});
  ASSERT_LE(Compute(), ERInexact);
  ExpectAll({{L"CritScore", L"-2.67995197363"},
             {L"CritVal1", L"0.356156921889"},
             {L"CritVal2", L"0.566579078111"},
             {L"DF", L"49"}});
  // With 5 degrees of freedom the half width is 2.5706 * 0.174005 = 0.4473 on either side of
  // 5.51667.
  Run({L"Mean\u2081:=5.51666666667", L"s\u2081:=0.426223728418", L"n\u2081:=6", L"Conf:=0.95"});
  ASSERT_LE(Compute(), ERInexact);
  ExpectAll({{L"CritVal1", L"5.0693722955"}, {L"CritVal2", L"5.96396103784"}});
}

TEST_F(InferenceCalc, AFailedProcedureStoresNothingAndStaysUncomputed) {
  // A first success is needed so that TestScore holds a value the failure could have overwritten.
  ASSERT_LE(Compute(), ERInexact);
  Run({L"n\u2081:=0"});
  EXPECT_EQ(Compute(), ERInvalidInput);
  EXPECT_FALSE(Computed());
  EXPECT_EQ(Value(h, L"TestScore"), L"-0.946205374811");
}

TEST_F(InferenceCalc, GoodnessOfFitWritesTheExpectedCountsAndContributions) {
  // The observed total of 100 times the probabilities gives {25,25,50}. The contributions 25/25,
  // 25/25 and 0 add up to 2, and with 2 degrees of freedom P is exp(-1).
  Run({L"Method:=2", L"InfType:=0", L"ObsList:={20,30,50}", L"ProbList:={0.25,0.25,0.5}"});
  ASSERT_LE(Compute(), ERInexact);
  ExpectAll({{L"TestScore", L"2"},
             {L"Prob", L"0.367879441171"},
             {L"DF", L"2"},
             {L"ExpList", L"{25,25,50}"},
             {L"ContribList", L"{1,1,0}"}});
  // With DataType 1 ExpList is an input and must come back unchanged. The contributions are now
  // 100/30, 0 and 100/40, which tells them from those of the run before.
  Run({L"DataType:=1", L"ExpList:={30,30,40}"});
  ASSERT_LE(Compute(), ERInexact);
  ExpectAll({{L"ExpList", L"{30,30,40}"}});
  EXPECT_NE(Value(h, L"ContribList"), L"{1,1,0}");
  Run({L"DataType:=0", L"ProbList:={0.25,0.25,0.25,0.25}"});
  EXPECT_EQ(Compute(), ERStatDataNotEqual);
  // Two empty lists agree in length, so they pass the length comparison and need a refusal of
  // their own.
  Run({L"ObsList:={}", L"ProbList:={}"});
  EXPECT_EQ(Compute(), ERInvalidInput);
}

TEST_F(InferenceCalc, TheTwoWayTestLeavesItsExpectedAndContributionMatrices) {
  // Row sums 30 and 70 and column sums 40 and 60 give 30 * 40 / 100 = 12 for the first cell. Every
  // cell is off by 2, so the statistic is 4 * (1/12 + 1/18 + 1/28 + 1/42) = 0.79365, without a
  // continuity correction.
  Run({L"Method:=2", L"InfType:=1", L"ObsMat:=[[10,20],[30,40]]"});
  ASSERT_LE(Compute(), ERInexact);
  ExpectAll({{L"TestScore", L"0.793650793651"},
             {L"Prob", L"0.372998483613"},
             {L"DF", L"1"},
             {L"ExpMat", L"[[12,18],[28,42]]"}});
  // A matrix that is not square shows that ContribMat takes its shape from ObsMat, not from the 2
  // by 2 result before it.
  Run({L"ObsMat:=[[1,2,3],[4,5,6]]"});
  ASSERT_LE(Compute(), ERInexact);
  EXPECT_EQ(Value(h, L"SIZE(ContribMat)"), L"{2,3}");
}

TEST_F(InferenceCalc, RegressionTestsAndIntervals) {
  // Sxx is 10 and Sxy is 6, so the slope is 0.6 and the intercept 4 - 0.6 * 3 = 2.2. The squared
  // residuals sum to 2.4, giving serrLine sqrt(2.4 / 3) and serrSlope that over sqrt(10).
  Run({L"Method:=3", L"InfType:=0", L"AltHyp:=2", L"Xlist:={1,2,3,4,5}", L"Ylist:={2,4,5,4,5}"});
  ASSERT_LE(Compute(), ERInexact);
  ExpectAll({{L"TestScore", L"2.12132034356"},
             {L"Prob", L"0.124027062658"},
             {L"DF", L"3"},
             {L"Slope", L"0.6"},
             {L"Inter", L"2.2"},
             {L"serrLine", L"0.894427191"},
             {L"serrSlope", L"0.282842712475"},
             {L"serrInter", L"0.938083151965"}});
  Run({L"InfType:=1", L"Conf:=0.95"});
  ASSERT_LE(Compute(), ERInexact);
  ExpectAll({{L"CritVal1", L"-0.300131745291"}, {L"CritVal2", L"1.50013174529"}});
  Run({L"InfType:=3", L"Xval:=3"});
  ASSERT_LE(Compute(), ERInexact);
  ExpectAll({{L"Yval", L"4"}});
  Run({L"Ylist:={1,2}"});
  EXPECT_EQ(Compute(), ERStatDataNotEqual);
}

TEST_F(InferenceCalc, TheRegressionLineIsPrintedInFull) {
  h.RunOnCalc([](CCalc &) {
    // The plus sign stays in front of a negative intercept, whose own sign is U+2212 and not the
    // ASCII hyphen.
    EXPECT_EQ(Inference::LineText(ZQ_2, ZQLit("-3")), L"2*X+\u22123");
    const std::wstring text = Inference::LineText(ZQLit("1.23456789012E-300"), ZQLit("-9.87654321098E300"));
    EXPECT_GT(text.size(), 30u);
    // The exponent mark is a single character, so the last four are the mark and 300: the text was
    // not cut short.
    EXPECT_EQ(text.substr(text.size() - 4), L"\u1D07300");
  });
}

TEST_F(InferenceCalc, OneWayAnovaUsesTheConsecutiveGroupsFromI1) {
  Run({L"Method:=4", L"I1:={1,2,3}"});
  EXPECT_EQ(Compute(), ERInsufisantData);
  EXPECT_EQ(Value(h, L"Fval"), L"0");
  // I3 is left empty, so I4 must not count. Two groups of three give DF 1 and DFerr 4; a third
  // group would make them 2 and 6. The means 2 and 5 around 3.5 give F = 13.5 / 1.
  Run({L"I2:={4,5,6}", L"I4:={100,200,300}"});
  ASSERT_LE(Compute(), ERInexact);
  ExpectAll(
      {{L"Fval", L"13.5"}, {L"Prob", L"2.13116411288\u1D07-2"}, {L"DF", L"1"}, {L"MSerr", L"1"}, {L"DFerr", L"4"}});
}

}  // namespace
