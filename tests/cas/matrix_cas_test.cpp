// RANK and RREF through the real engine, as the calculator wires them.
#include <gtest/gtest.h>

#include "builtins/matrix.h"
#include "tests/builtins/vars_test_util.h"
#include "tests/cas/state_fixture.h"

namespace {

using MatrixCasEngine = castest::WithCalc;

TEST_F(MatrixCasEngine, TheCalculatorInstallsTheEngineRoundTrip) {
  ASSERT_NE(MatrixCas, nullptr);
  EXPECT_NE(MatrixCas->rank, nullptr);
  EXPECT_NE(MatrixCas->rref, nullptr);
}

TEST_F(MatrixCasEngine, Rank) {
  const struct {
    const wchar_t *in, *out;
  } cases[] = {
      {L"RANK([[1,2],[3,4]])", L"2"},      {L"RANK([[1,2],[2,4]])", L"1"},
      {L"RANK([[0,0],[0,0]])", L"0"},      {L"RANK([[1,2,3],[4,5,6],[7,8,9]])", L"2"},
      {L"RANK([[1.5,2],[3,4.25]])", L"2"}, {L"RANK([[1,2,3]])", L"1"},
  };
  for (const auto &c : cases) EXPECT_EQ(langtest::Run(c.in), c.out) << c.in;
}

TEST_F(MatrixCasEngine, RrefOfIntegersHasNoRoundOffDigits) {
  const struct {
    const wchar_t *in, *out;
  } cases[] = {
      {L"RREF([[1,2],[3,4]])", L"[[1,0],[0,1]]"},
      {L"RREF([[1,2,3],[4,5,6]])", L"[[1,0,\u22121],[0,1,2]]"},
      {L"RREF([[2,4,6],[1,2,3]])", L"[[1,2,3],[0,0,0]]"},
      {L"RREF([[3,1,4],[1,5,9],[2,6,5]])", L"[[1,0,0],[0,1,0],[0,0,1]]"},
      {L"RREF([[0,0],[0,0]])", L"[[0,0],[0,0]]"},
      // Fractions come back as 12-digit decimals.
      {L"RREF([[3,1,1],[0,3,2]])", L"[[1,0,0.111111111111],[0,1,0.666666666667]]"},
  };
  for (const auto &c : cases) EXPECT_EQ(langtest::Run(c.in), c.out) << c.in;
}

TEST_F(MatrixCasEngine, RrefOfDecimals) {
  EXPECT_EQ(langtest::Run(L"RREF([[0.5,1],[1.5,2]])"), L"[[1,0],[0,1]]");
  EXPECT_EQ(langtest::Run(L"RREF([[0.1,0.2,0.3],[0.4,0.5,0.6]])"), L"[[1,0,\u22121],[0,1,2]]");
}

TEST_F(MatrixCasEngine, DecimalEntriesAreTheirExactDecimals) {
  // Ranks and pivots of the exact decimals, not of their binary doubles (which take 1E-13 for
  // zero); quotients of decimals correctly rounded at 12 digits.
  const struct {
    const wchar_t *in, *out;
  } cases[] = {
      {L"RANK([[0.1,0.2],[0.3,0.6]])", L"1"},
      {L"RANK([[1.1,1.21],[1,1.1]])", L"1"},
      {L"RANK([[1E-13,1],[0,1E-13]])", L"2"},
      {L"RREF([[1E-13,1],[0,1E-13]])", L"[[1,0],[0,1]]"},
      {L"RREF([[1E-13,1,2],[1,0,1E-13]])", L"[[1,0,1\u1D07\u221213],[0,1,2]]"},
      {L"RREF([[0.1,0.3],[0.7,2.1]])", L"[[1,3],[0,0]]"},
      {L"RREF([[1.1,2.2,3.3],[1.21,1,0.7]])", L"[[1,0,\u22121.12676056338],[0,1,2.06338028169]]"},
      {L"RREF([[3,1,0.2],[0,3,0.7]])", L"[[1,0,\u22121.11111111111\u1D07\u22122],[0,1,0.233333333333]]"},
  };
  for (const auto &c : cases) EXPECT_EQ(langtest::Run(c.in), c.out) << c.in;
}

TEST_F(MatrixCasEngine, ComplexMatrices) {
  EXPECT_EQ(langtest::Run(L"RANK([[1,i],[i,-1]])"), L"1");
  EXPECT_EQ(langtest::Run(L"RREF([[1,i],[i,-1]])"), langtest::Run(L"[[1,i],[0,0]]"));
}

TEST_F(MatrixCasEngine, NumbersBeyondADoubleAreNumbersInTheEngine) {
  // 1E400 reaches the engine as a long float, not as an infinity: its rank and rref are right.
  EXPECT_EQ(langtest::Run(L"RREF([[1E400,1],[1,1]])"), L"[[1,0],[0,1]]");
  EXPECT_EQ(langtest::Run(L"RANK([[1E400,1E400],[1E400,1E400]])"), L"1");
  EXPECT_EQ(langtest::Run(L"RANK([[1E400,1],[1,1]])"), L"2");
  // Small numbers stay within range.
  EXPECT_EQ(langtest::Run(L"RREF([[1E-300,1],[1,1]])"), L"[[1,0],[0,1]]");
}

}  // namespace
