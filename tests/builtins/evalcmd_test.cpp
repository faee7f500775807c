// EVAL, LNAME, TICKS, TEVAL and the parts of numbers (ARG, CONJ, IM, RE) through the language.
#include <gtest/gtest.h>

#include <string>

#include "tests/builtins/vars_test_util.h"
#include "tests/support/calc_state.h"

namespace {

using EvalCommands = varstest::WithCalc;

struct Case {
  const wchar_t *in, *out;
};

void Check(std::initializer_list<Case> cases) {
  for (const Case &c : cases) EXPECT_EQ(langtest::Run(c.in), c.out) << c.in;
}

TEST_F(EvalCommands, ArgByAngleMode) {
  const wchar_t *halfTurn[] = {L"3.14159265359", L"180", L"200"};
  for (int mode = 0; mode < 3; ++mode) {
    calc->calcData.angleMode = uint32_t(mode);
    EXPECT_EQ(langtest::Run(L"ARG(-5)"), halfTurn[mode]) << mode;
  }
  calc->calcData.angleMode = 1;
  Check({{L"ARG(3)", L"0"},
         {L"ARG(0)", L"ERInvalidInput"},
         {L"ARG(\"a\")", L"ERBadArguementType"},
         {L"ARG(1+i)", L"45"},
         {L"ARG(-i)", L"\u221290"},
         {L"ARG({-1,2})", L"{180,0}"}});
}

TEST_F(EvalCommands, ConjImRe) {
  Check({{L"CONJ(1+2*i)", langtest::Run(L"1-2*i").c_str()},
         {L"CONJ(5)", L"5"},
         {L"IM(1+2*i)", L"2"},
         {L"IM(5)", L"0"},
         {L"RE(1+2*i)", L"1"},
         {L"RE(5)", L"5"},
         {L"RE(\"x\")", L"ERBadArguementType"},
         {L"IM([[1]])", L"ERBadArguementType"},
         {L"CONJ(\"x\")", L"ERBadArguementType"}});
  // A zero imaginary part stays non-negative: the conjugate of a real-valued complex is itself.
  EXPECT_EQ(langtest::Run(L"CONJ(i-i+3)"), langtest::Run(L"i-i+3"));
}

TEST_F(EvalCommands, EvalEvaluatesOnceMore) {
  langtest::Run(L"A:=3");
  Check({{L"EVAL(2)", L"2"}, {L"EVAL('A+1')", L"4"}, {L"EVAL({1+1,2})", L"{2,2}"}});
}

TEST_F(EvalCommands, LnameListsTheFreeNames) {
  Check({{L"LNAME('A*B')", L"{A,B}"}, {L"LNAME('B*A+B')", L"{B,A}"}, {L"LNAME(2)", L"{}"}});
}

TEST_F(EvalCommands, TicksAndTeval) {
  const std::wstring before = langtest::Run(L"TICKS");
  EXPECT_NE(before.find_first_of(L"0123456789"), std::wstring::npos) << before;
  const std::wstring timed = langtest::Run(L"TEVAL(1+1)");
  EXPECT_NE(timed.find(L"_s"), std::wstring::npos) << timed;
  EXPECT_EQ(langtest::Run(L"TEVAL(1/0)"), langtest::Run(L"1/0"));
}

TEST_F(EvalCommands, PartialDerivative) {
  langtest::Run(L"X:=5");
  Check({{L"∂(X^2,X=3)", L"6"}, {L"X", L"5"}, {L"∂(X^2,X)", L"10"}, {L"∂(3*X+1,X=100)", L"3"}, {L"X", L"5"}});
}

TEST_F(EvalCommands, Sigma) {
  langtest::Run(L"K:=7");
  Check({{L"Σ(K,K,1,100)", L"5050"},
         {L"K", L"7"},
         {L"Σ(K,K,1,1)", L"1"},
         {L"Σ(K,K,3,1)", L"ERInvalidInput"},
         {L"Σ(K,K,1,2.5)", L"3"},
         {L"Σ(1,K,0,1E8)", L"ERInvalidInput"},
         {L"Σ(K^2,K,−2,2)", L"10"},
         {L"Σ(1/K,K,0,2)", langtest::Run(L"1/0").c_str()},
         {L"Σ(K,K,\"a\",2)", L"ERBadArguementType"}});
}

// Derivatives of ∂ and Σ expressions, as ∂ of them computes them. A derivative at a point keeps
// its point as a where-bar: differentiated again, it is the next derivative at that point, taken
// at the point rather than at the variable's current value.
TEST_F(EvalCommands, DerivativesOfPartialAndSigma) {
  langtest::Run(L"X:=5");
  langtest::Run(L"K:=7");
  Check({{L"∂(∂(X^3,X),X=2)", L"12"},
         {L"∂(∂(X^3,X=1),X=2)", L"6"},
         {L"∂(∂(X^2*Y,X=3),Y)", L"6"},
         {L"∂(X^3|X=1,X)", L"3"},
         {L"∂(X^3*Y|X=2,Y)", L"8"},
         {L"∂(Σ(K*X,K,1,3),X)", L"6"},
         {L"∂(Σ(X^K,K,1,3),X=2)", L"17"},
         {L"∂(Σ(K,X,1,3),X)", L"0"},
         {L"∂(Σ(K,K,1,3),X)", L"0"},
         {L"∂(Σ(K,K,1,X),X)", L"ERInvalidInput"},
         {L"X", L"5"},
         {L"K", L"7"}});
}

// A list term is summed as a list: its elements see the summation variable, not its stored value.
TEST_F(EvalCommands, SigmaOfAListTerm) {
  langtest::Run(L"K:=7");
  Check({{L"Σ({K,1},K,1,3)", L"{6,3}"},
         {L"Σ({K,K^2},K,1,3)", L"{6,14}"},
         {L"K", L"7"},
         {L"Σ(K,K,1,{3,4})", L"{6,10}"},
         {L"Σ({K,1},K,1,{2,3})", L"{{3,2},{6,3}}"},
         {L"Σ({K,1/(K-2)},K,1,3)", langtest::Run(L"1/0").c_str()}});
}

}  // namespace
