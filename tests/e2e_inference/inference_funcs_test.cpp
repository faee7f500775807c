// The Inference app's functions from Home and programs: the Z and T functions with their
// alternatives and pooled flag, the list and matrix functions with their refusals, and DoInference,
// which runs the app's own procedure of every method.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/inference/inference_app.h"
#include "calc/core/calc.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/harness_calc.h"

namespace {

using graphingapp::Value;

// Each case types a function call on a running calculator and compares the printed answer as text,
// refusals included, which appear as "error" and a number. Functions that answer a list can be
// checked whole, by SIZE, or by one item through the "#k" suffix that Answer resolves. Only the
// last test goes through the app's own variables, by DoInference; the others pass everything as
// arguments.
struct TCase {
  const wchar_t *entry;
  const wchar_t *expected;
};

class InferenceFuncs : public ::testing::Test {
 protected:
  void SetUp() override { graphingapp::StartAppOfType(h, 4); }
  // An entry ending in "#k" reads item k of the list the rest of it answers.
  std::wstring Answer(const std::wstring &entry) {
    // The last '#' is taken, and what follows it goes unchanged into the index, which counts from
    // 1.
    const size_t mark = entry.rfind(L'#');
    if (mark == std::wstring::npos) return Value(h, entry);
    // L9 is overwritten by each such read, so an entry or a test must not keep data of its own
    // there.
    const std::wstring list = Value(h, L"L9:=" + entry.substr(0, mark));
    // A refusal is returned as it stands. Reading on would answer an item of whatever list L9 held
    // before and hide the error.
    if (list.rfind(L"{", 0) != 0) return list;
    return Value(h, L"L9(" + entry.substr(mark + 1) + L")");
  }
  void ExpectAll(const std::vector<TCase> &cases) {
    // The entry is printed on a mismatch, since one call checks many cases and the line number
    // alone would not tell them apart.
    for (const TCase &c : cases) EXPECT_EQ(Answer(c.entry), c.expected) << std::wstring(c.entry);
  }
  CCalcFolder folder;
  CCalcHarness h;
};

TEST_F(InferenceFuncs, TheZAndTFunctionsAnswerTheirResultsInOrder) {
  // The alternatives run from 1 to 3: lower tail, upper tail, two-sided; 0 and 4 are refused. A
  // one-sided test repeats its single critical value, so the list keeps its length of 7. The T
  // function has one item more, the degrees of freedom. A confidence level of 1 is refused, as its
  // interval would have no end.
  ExpectAll({
      {L"HypZ1mean(0.461368,50,0.5,0.2887,0.05,1)",
       L"{0,-0.946205374811,0.461368,0.172021922639,-1.64485362695,0.432843347747,0.432843347747}"},
      {L"HypZ1mean(0.461368,50,0.5,0.2887,0.05,0)", L"error 24"},
      {L"HypZ1mean(0.461368,50,0.5,0.2887,0.05,4)", L"error 24"},
      {L"SIZE(HypZ1mean(0.461368,50,0.5,0.2887,0.05,3))", L"7"},
      {L"HypZ1mean(0.461368,50,0.5,0.2887,0.05,3)#1", L"0"},
      {L"HypZ1mean(0.461368,\"a\",0.5,0.2887,0.05,1)", L"error 24"},
      {L"HypT1mean(5.51666666667,0.426223728418,6,5,0.05,3)#1", L"1"},
      {L"SIZE(HypZ2prop(21,26,50,50,0.05,3))", L"9"},
      {L"SIZE(HypT1mean(5.51666666667,0.426223728418,6,5,0.05,3))", L"8"},
      {L"ConfZ1mean(0.461368,50,0.2887,0.99)", L"{-2.57582930355,0.356201151128,0.566534848872}"},
      {L"ConfT1mean(0.461368,0.2776,50,0.99)#2", L"-2.67995197363"},
      {L"SIZE(ConfZ2prop(21,26,50,50,0.99))", L"5"},
      {L"SIZE(ConfT2mean(0.461368,0.522851,0.2776,0.2943,50,50,0.99,0))", L"5"},
      {L"ConfZ1mean(0.461368,50,0.2887,1)", L"error 24"},
  });
  // The pooled test uses n1 + n2 - 2 degrees of freedom.
  EXPECT_EQ(Answer(L"HypT2mean(0.461368,0.522851,0.2776,0.2943,50,50,0.05,2,1)#5"), L"98");
  // With 0 as the eighth argument the variances are not pooled. The degrees of freedom then follow
  // from both standard deviations and come to about 97.67, just below 50 + 50 - 2.
  EXPECT_NE(Answer(L"HypT2mean(0.461368,0.522851,0.2776,0.2943,50,50,0.05,0,1)#5"), L"98");
}

TEST_F(InferenceFuncs, EveryArgumentOfTheLongFunctionsIsEvaluated) {
  // The first item differs from the other two, so reading the wrong one would select another
  // alternative and change the answer.
  ASSERT_EQ(Value(h, L"L1:={3,2,1}"), L"{3,2,1}");
  // The alternative is the ninth argument: 3 (two-sided) from L1(1).
  EXPECT_EQ(Value(h, L"HypT2mean(0.461368,0.522851,0.2776,0.2943,50,50,0.05,1,L1(1))"),
            Value(h, L"HypT2mean(0.461368,0.522851,0.2776,0.2943,50,50,0.05,1,3)"));
  ASSERT_EQ(Value(h, L"L2:={4,5,6}"), L"{4,5,6}");
  ASSERT_EQ(Value(h, L"L3:={7,8,9}"), L"{7,8,9}");
  ASSERT_EQ(Value(h, L"L4:={1,5,9}"), L"{1,5,9}");
  ASSERT_EQ(Value(h, L"L5:={2,2,3}"), L"{2,2,3}");
  // Five list variables must all reach the function as lists. Item 3 is the number of groups less
  // one, so the 4 below proves that none was dropped.
  const std::wstring five = Value(h, L"AnovaOneWay(L1,L2,L3,L4,L5)");
  EXPECT_EQ(five.rfind(L"{", 0), 0u) << five;
  EXPECT_EQ(Answer(L"AnovaOneWay(L1,L2,L3,L4,L5)#3"), L"4");
}

TEST_F(InferenceFuncs, ListAndMatrixFunctionsWithTheirRefusals) {
  // Error 63 stands for lists of unequal length, 24 for an argument of the wrong type or outside
  // its range, and 32 for too little data, such as a matrix of one row or a group of one value.
  // The flag of Chi2GOF takes exactly 0 or 1: 0.5 is neither rounded nor read as true. The
  // regression test knows two alternatives only, so 3 is refused here though the mean tests accept
  // it.
  ExpectAll({
      {L"Chi2GOF({20,30,50},{0.25,0.25,0.5},0)", L"{2,0.367879441171,2}"},
      {L"Chi2GOF({20,30,50},{25,25,50},1)", L"{2,0.367879441171,2}"},
      {L"Chi2GOF({20,30,50},{0.25,0.25,0.25,0.25},0)", L"error 63"},
      {L"Chi2GOF({20,30,50},{0.25,0.25,0.5},0.5)", L"error 24"},
      {L"Chi2GOF({20,30,50},{0.25,0.25,0.5},2)", L"error 24"},
      {L"Chi2GOF(5,{0.25,0.25,0.5},0)", L"error 24"},
      {L"Chi2TwoWay([[10,20],[30,40]])", L"{0.793650793651,0.372998483613,1}"},
      {L"Chi2TwoWay([[1,2,3]])", L"error 32"},
      {L"Chi2TwoWay({1,2})", L"error 24"},
      {L"LinRegrTTest({1,2,3,4,5},{2,4,5,4,5},2)#1", L"2.12132034356"},
      {L"LinRegrTTest({1,2,3,4,5},{2,4,5,4,5},2)#5", L"0.6"},
      {L"LinRegrTTest({1,2,3,4,5},{2,4,5,4,5},3)", L"error 24"},
      {L"LinRegrTTest({1,2,3,4,5},{2,4,5},2)", L"error 63"},
      {L"LinRegrTConfSlope({1,2,3,4,5},{2,4,5,4,5},1)", L"error 24"},
      {L"LinRegrTConfSlope({1,2,3,4,5},{2,4,5,4,5},0.95)#7", L"1.50013174529"},
      {L"LinRegrTConfInt({1,2,3,4,5},{2,4,5,4,5},0.95)#4", L"2.2"},
      {L"LinRegrTMeanResp({1,2,3,4,5},{2,4,5,4,5},3,0.95)#5", L"4"},
      {L"SIZE(LinRegrTPredInt({1,2,3,4,5},{2,4,5,4,5},3,0.95))", L"8"},
      {L"AnovaOneWay({1,2,3},{4,5,6})#1", L"13.5"},
      {L"AnovaOneWay({1,2},{3})", L"error 32"},
      {L"AnovaOneWay({1,2},{3,\"a\"})", L"error 24"},
      {L"AnovaOneWay({1,2},5)", L"error 24"},
  });
  // The functions leave the app's data alone.
  EXPECT_EQ(Value(h, L"TestScore"), L"0");
}

// The critical values of the two-sample and proportion tests lie around the null value, with the
// standard error the statistic uses.
TEST_F(InferenceFuncs, CriticalValuesLieAroundTheNullValue) {
  // For the T test the standard error is sqrt(9/10 + 25/15) = 1.60208, and 2.06945 times it gives
  // 3.31543 on both sides of 0. The two proportions share the pooled 47/100, so theirs is
  // sqrt(0.47 * 0.53 * 2/50) = 0.09982. The single proportion uses the null value, not the
  // observed 0.6: 0.5 - 1.95996 * sqrt(0.25/50) = 0.36141.
  ExpectAll({
      {L"HypT2mean(20,18,3,5,10,15,0.05,0,3)#7", L"-3.31543209812"},
      {L"HypT2mean(20,18,3,5,10,15,0.05,0,3)#8", L"3.31543209812"},
      {L"HypT2mean(20,18,3,5,10,15,0.05,0,2)#7", L"2.74656190096"},
      {L"HypT2mean(20,18,3,5,10,15,0.05,0,2)#4", L"0.112269276917"},
      {L"HypZ2mean(0.461368,0.522851,50,50,0.2887,0.2887,0.05,3)#6", L"-0.113168320467"},
      {L"HypZ2mean(0.461368,0.522851,50,50,0.2887,0.2887,0.05,3)#7", L"0.113168320467"},
      {L"HypZ2prop(21,26,50,50,0.05,3)#8", L"-0.195643286850"},
      {L"HypZ2prop(21,26,50,50,0.05,3)#9", L"0.195643286850"},
      {L"HypZ2prop(21,26,50,50,0.05,2)#8", L"0.164189022095"},
      {L"HypZ1prop(30,50,0.5,0.05,3)#6", L"0.361409617565"},
      {L"HypZ1prop(30,50,0.5,0.05,3)#7", L"0.638590382435"},
  });
}

// P values, t and s right to 12 digits, a small upper tail taken directly.
TEST_F(InferenceFuncs, RegressionAndUpperTailPValuesKeepTwelveDigits) {
  // Alternative 2 is two-sided and gives exactly twice the P of alternative 1. Taking a tail near
  // 2E-8 as 1 minus a 12-digit probability would leave only four or five good digits. In the last
  // case each count is expected to be 50, so the statistic is 2 * 900/50 = 36 with 3 degrees of
  // freedom.
  ExpectAll({
      {L"LinRegrTTest({1,2,3,4,5,6,7,8},{1.2,1.9,3.2,3.8,5.1,6.2,6.8,8.1},2)#1", L"33.9537395198"},
      {L"LinRegrTTest({1,2,3,4,5,6,7,8},{1.2,1.9,3.2,3.8,5.1,6.2,6.8,8.1},2)#2", L"4.34570148453\u1D07-8"},
      {L"LinRegrTTest({1,2,3,4,5,6,7,8},{1.2,1.9,3.2,3.8,5.1,6.2,6.8,8.1},1)#2", L"2.17285074227\u1D07-8"},
      {L"LinRegrTTest({1,2,3,4,5,6,7,8},{1.2,1.9,3.2,3.8,5.1,6.2,6.8,8.1},2)#6", L"0.188824685634"},
      {L"LinRegrTTest({1,2,3,4,5,6,7,8},{1.2,1.9,3.2,3.8,5.1,6.2,6.8,8.1},2)#7", L"2.91362815489\u1D07-2"},
      {L"LinRegrTTest({1,2,3,4,5,6,7,8},{1.2,1.9,3.2,3.8,5.1,6.2,6.8,8.1},2)#8", L"0.147131009694"},
      {L"LinRegrTTest({1,2,3,4,5,6},{2.1,3.9,6.2,7.8,10.1,12.2},2)#1", L"47.238424508"},
      {L"LinRegrTTest({1,2,3,4,5,6},{2.1,3.9,6.2,7.8,10.1,12.2},2)#2", L"1.20136025602\u1D07-6"},
      {L"LinRegrTTest({1,2,3,4,5,6},{2.1,3.9,6.2,7.8,10.1,12.2},2)#6", L"0.1788854382"},
      {L"Chi2GOF({80,20,50,50},{0.25,0.25,0.25,0.25},0)#2", L"7.4883769488\u1D07-8"},
  });
}

// One group is too little data; groups without any spread leave F and P undefined alike.
TEST_F(InferenceFuncs, AnovaOfDegenerateGroups) {
  // In the second case F would be 0/0, so its text is compared with that of P instead of a fixed
  // one. The string that c_str() points into is a temporary and lives until the end of this whole
  // statement; a case list stored in a variable first would keep a dangling pointer.
  ExpectAll({
      {L"AnovaOneWay({1,2,3})", L"error 32"},
      {L"AnovaOneWay({5,5,5},{5,5,5})#1", Answer(L"AnovaOneWay({5,5,5},{5,5,5})#2").c_str()},
      {L"AnovaOneWay({5,5,5},{5,5,5})#3", L"1"},
  });
  // Equal texts alone would also fit a pair of ordinary numbers; this rules out a P of 1, the
  // answer for groups that merely do not differ. The degrees of freedom are still defined, 2 - 1 =
  // 1.
  EXPECT_NE(Answer(L"AnovaOneWay({5,5,5},{5,5,5})#2"), L"1");
}

TEST_F(InferenceFuncs, DoInferenceRunsTheProcedureOfEveryMethod) {
  // Nothing has been set yet, so this is the default Z test. The function answers 1 for success
  // and leaves its results in the app's variables.
  EXPECT_EQ(Value(h, L"DoInference()"), L"1");
  EXPECT_EQ(Value(h, L"TestScore"), L"-0.946205374811");
  // Setting a number such as Method answers 1 whatever the value, while setting a list answers the
  // list itself.
  ASSERT_EQ(Value(h, L"Method:=4"), L"1");
  ASSERT_EQ(Value(h, L"I1:={1,2,3}"), L"{1,2,3}");
  ASSERT_EQ(Value(h, L"I2:={4,5,6}"), L"{4,5,6}");
  EXPECT_EQ(Value(h, L"DoInference()"), L"1");
  EXPECT_EQ(Value(h, L"Fval"), L"13.5");
  // Emptying I2 leaves a single group, and DoInference passes the procedure's error on instead of
  // answering 0.
  ASSERT_EQ(Value(h, L"I2:={}"), L"{}");
  EXPECT_EQ(Value(h, L"DoInference()"), L"error 32");
  // InfType and DataType keep their defaults, so Method 2 runs the goodness of fit with
  // probabilities. It also shows that the failure before does not block the next run: TestScore
  // moves from the Z score to 2.
  ASSERT_EQ(Value(h, L"Method:=2"), L"1");
  ASSERT_EQ(Value(h, L"ObsList:={20,30,50}"), L"{20,30,50}");
  ASSERT_EQ(Value(h, L"ProbList:={0.25,0.25,0.5}"), L"{0.25,0.25,0.5}");
  EXPECT_EQ(Value(h, L"DoInference()"), L"1");
  EXPECT_EQ(Value(h, L"TestScore"), L"2");
}

}  // namespace
