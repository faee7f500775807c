// The CAS as an app reaches it, through cas/app_cas.h alone (no engine header): text evaluated,
// values walked, a system of two equations solved and expressions tested, over the calculator
// state the bridge's own tests use.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "cas/app_cas.h"
#include "objects/core/object.h"
#include "tests/support/cas_state.h"
#include "tests/support/cas_values.h"

namespace {

// GoogleTest constructs a new fixture for each test, so every test body runs over its own
// CTestCasState.
class CasSeam : public ::testing::Test {
 protected:
  CTestCasState calc;
};

// The real a value stands for, or NaN.
double RealOf(const TCasValue *value) {
  // r is read only after CasRealOf succeeds. A failure becomes NaN, which equals nothing, so a
  // comparison in a test fails instead of matching a leftover number.
  zqreal r;
  return CasRealOf(value, &r) ? ZQRealToDouble(&r) : std::nan("");
}

// Element i of a value, walked from the outside in.
double RealAt(const CasVal &v, long i) {
  // A bad index and an element that is no real both end as NaN; a test that must tell them apart
  // calls CasElementAt itself.
  CasVal element;
  if (CasElementAt(v.Get(), i, element.Out()) != ERNone) return std::nan("");
  return RealOf(element.Get());
}

TEST_F(CasSeam, TextEvaluatesInTheCalculatorsContext) {
  CasVal v;
  ASSERT_EQ(CasEvaluateText(L"2+3*4", v.Out()), ERNone);
  EXPECT_EQ(RealOf(v.Get()), 14);
  ASSERT_EQ(CasEvaluateText(L"5\u22121", v.Out()), ERNone) << "the calculator's minus sign";
  EXPECT_EQ(RealOf(v.Get()), 4);
  // Split the same way: 2, U+1D07, 3, which reads as 2 x 10^3.
  ASSERT_EQ(CasEvaluateText(L"2\u1D073", v.Out()), ERNone) << "the calculator's exponent mark";
  EXPECT_EQ(RealOf(v.Get()), 2000);
}

TEST_F(CasSeam, BadTextAndEngineFailuresAreErrorsWithTheirMessage) {
  CasVal v;
  EXPECT_EQ(CasEvaluateText(L"1+*", v.Out()), ERSyntax);
  // v can still be read after the syntax error; a value without elements counts -1, not 0.
  EXPECT_EQ(CasElementCount(v.Get()), -1) << "nothing but the integer 0";
  // This text parses, but a 2 x 2 matrix cannot multiply a vector of 3, so the failure comes from
  // evaluation and v holds an error value with its message.
  ASSERT_EQ(CasEvaluateText(L"[[1,2],[3,4]]*[1,2,3]", v.Out()), ERInvalidInput);
  char *message = nullptr;
  EXPECT_TRUE(CasIsError(v.Get(), &message));
  ASSERT_NE(message, nullptr);
  EXPECT_NE(message[0], 0);
  // The message is a buffer that the caller owns and releases with free.
  std::free(message);
}

TEST_F(CasSeam, ValuesWalkElementByElement) {
  CasVal v;
  ASSERT_EQ(CasEvaluateText(L"[1,2,[3,4.5]]", v.Out()), ERNone);
  ASSERT_EQ(CasElementCount(v.Get()), 3);
  EXPECT_EQ(RealAt(v, 0), 1);
  CasVal inner;
  ASSERT_EQ(CasElementAt(v.Get(), 2, inner.Out()), ERNone);
  EXPECT_EQ(CasElementCount(inner.Get()), 2);
  EXPECT_EQ(RealAt(inner, 1), 4.5);
  EXPECT_TRUE(std::isnan(RealOf(inner.Get()))) << "a list is no real";
  CasVal none;
  // Indexes start at 0, so 3 is the first one past the end of this three-element list.
  EXPECT_EQ(CasElementAt(v.Get(), 3, none.Out()), ERooBounds);
  EXPECT_EQ(CasElementAt(v.Get(), -1, none.Out()), ERooBounds);
  // none now takes the number 3, the first element of the inner list, for the check below.
  ASSERT_EQ(CasElementAt(inner.Get(), 0, none.Out()), ERNone);
  CasVal below;
  EXPECT_EQ(CasElementAt(none.Get(), 0, below.Out()), ERooBounds) << "a number has no elements";
  ASSERT_EQ(CasEvaluateText(L"1/3", v.Out()), ERNone);
  EXPECT_NEAR(RealOf(v.Get()), 1.0 / 3, 1e-12) << "an exact value approximated";
}

TEST_F(CasSeam, TwoEquationsSolveForTwoUnknownsFromTheirStartingValues) {
  CasVal equations[2], unknowns[2];
  ASSERT_EQ(CasEvaluateText(L"x^2+y^2=5", equations[0].Out()), ERNone);
  ASSERT_EQ(CasEvaluateText(L"x*y=2", equations[1].Out()), ERNone);
  ASSERT_EQ(CasEvaluateText(L"x=1.5", unknowns[0].Out()), ERNone);
  ASSERT_EQ(CasEvaluateText(L"y=0.5", unknowns[1].Out()), ERNone);
  // The solver takes each group as one contiguous array, so the values are copied side by side
  // while their CasVal holders stay in scope through the calls.
  const TCasValue eq[2] = {*equations[0].Get(), *equations[1].Get()};
  const TCasValue un[2] = {*unknowns[0].Get(), *unknowns[1].Get()};
  CasVal solution;
  ASSERT_EQ(CasSolveSystem(eq, 2, un, 2, solution.Out()), ERNone);
  ASSERT_EQ(CasElementCount(solution.Get()), 2);
  // The solution lists values in the order of the unknowns: x, then y.
  const double x = RealAt(solution, 0), y = RealAt(solution, 1);
  EXPECT_NEAR(x * x + y * y, 5, 1e-9);
  EXPECT_NEAR(x * y, 2, 1e-9);
  // The real roots are (2,1), (1,2), (-2,-1) and (-1,-2). From (1.5, 0.5), (2,1) is about 0.71
  // away and (1,2) about 1.58.
  EXPECT_NEAR(x, 2, 1e-9) << "the root nearest the starting point";
  EXPECT_NEAR(y, 1, 1e-9);
  EXPECT_EQ(CasSolveSystem(eq, 0, un, 2, solution.Out()), ERInvalidInput);
  EXPECT_EQ(CasSolveSystem(eq, 2, un, 0, solution.Out()), ERInvalidInput);
}

// X, Y and Z are calculator variables, which always hold values (0 here): the unknowns stay names
// in the system while X, which is no unknown, stands for its value.
TEST_F(CasSeam, CalculatorVariablesSolveAsUnknownsAndTheOthersKeepTheirValues) {
  // These texts are parsed, not evaluated: evaluation would put the stored 0 in place of Y and Z
  // before the solver could take them as unknowns.
  const char *equationTexts[] = {"X+Y+Z=6", "Y-Z=1"};
  // An unknown may carry a starting value, as Y does, or stand as a bare name, as Z does.
  const char *unknownTexts[] = {"Y=0.5", "Z"};
  CasVal equations[2], unknowns[2];
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(CasParseText(equationTexts[i], equations[i].Out())) << equationTexts[i];
    ASSERT_TRUE(CasParseText(unknownTexts[i], unknowns[i].Out())) << unknownTexts[i];
  }
  const TCasValue eq[2] = {*equations[0].Get(), *equations[1].Get()};
  const TCasValue un[2] = {*unknowns[0].Get(), *unknowns[1].Get()};
  CasVal solution;
  ASSERT_EQ(CasSolveSystem(eq, 2, un, 2, solution.Out()), ERNone);
  ASSERT_EQ(CasElementCount(solution.Get()), 2);
  // With X = 0 the system is Y + Z = 6 and Y - Z = 1, so 2Y = 7.
  EXPECT_NEAR(RealAt(solution, 0), 3.5, 1e-9) << "Y, with X at 0";
  EXPECT_NEAR(RealAt(solution, 1), 2.5, 1e-9) << "Z";
  CasVal number;
  ASSERT_TRUE(CasParseText("2", number.Out()));
  // The first entry stays a valid unknown, so only the number in second place can cause the
  // refusal.
  const TCasValue bad[2] = {*unknowns[0].Get(), *number.Get()};
  EXPECT_EQ(CasSolveSystem(eq, 2, bad, 2, solution.Out()), ERInvalidInput) << "a number is no unknown";
}

TEST_F(CasSeam, ExpressionsTestTrueFalseOrUndecided) {
  const struct {
    const wchar_t *text;
    TCasTruth truth;
  } cases[] = {
      {L"1<2", CasTrue}, {L"2<1", CasFalse}, {L"3==3", CasTrue}, {L"zqfree>0", CasUndecided}, {L"[1,2]", CasUndecided},
  };
  // Evaluation must succeed for the undecided rows too: a free name or a list gives a value
  // without a truth, not an error.
  for (const auto &c : cases) {
    CasVal v;
    ASSERT_EQ(CasEvaluateText(c.text, v.Out()), ERNone) << Utf8Of(c.text);
    EXPECT_EQ(CasTest(v.Get()), c.truth) << Utf8Of(c.text);
  }
}

}  // namespace
