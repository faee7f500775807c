// The CAS command through the real engine, as the calculator wires it.
#include <gtest/gtest.h>

#include "builtins/cascmd.h"
#include "tests/builtins/vars_test_util.h"
#include "tests/cas/state_fixture.h"

namespace {

using CasCommand = castest::WithCalc;

TEST_F(CasCommand, EvaluatesTextAndExpressions) {
  ASSERT_NE(CasCommands, nullptr);
  const struct {
    const wchar_t *in, *out;
  } cases[] = {
      {L"CAS(\"1/3+1/6\")", L"1/2"},
      {L"CAS(\"1+\")", L"ERInvalidInput"},
      {L"CAS(\"factor(6)\")", L"6"},
      {L"CAS(\"sum(k,k,1,100)\")", L"5050"},
      {L"CAS(\"[1,2]+[3,4]\")", L"[4,6]"},
      {L"CAS({1+1,3})", L"{2,3}"},
      {L"CAS(2+3)", L"5"},
  };
  for (const auto &c : cases) EXPECT_EQ(langtest::Run(c.in), c.out) << c.in;
}

// A program's decimals reach the CAS exactly, as the CAS view's do: no binary residue.
TEST_F(CasCommand, DecimalsOfTheCalculatorAreExact) {
  const struct {
    const wchar_t *in, *out;
  } cases[] = {
      {L"CAS(\"1.1*1.1-1.21\")", L"0"},
      {L"CAS(\"2.0^0.5\")", L"1.41421356237"},
      {L"A:=1.1;CAS(\"A*A-1.21\")", L"0"},
      {L"CAS(\"sum(0.1,k,1,10)\")", L"1"},
      // A value the calculator has no form for comes back as its text, its decimals shown as such.
      {L"CAS(\"table(1=1.5)\")", L"\"table(1 = 1.5)\""},
  };
  for (const auto &c : cases) EXPECT_EQ(langtest::Run(c.in), c.out) << c.in;
}

TEST_F(CasCommand, Integral) {
  const struct {
    const wchar_t *in, *out;
  } cases[] = {
      {L"∫(X^2,X,0,3)", L"9"},
      {L"∫(1,X,0,5)", L"5"},
      {L"∫(X,X,2,0)", L"\u22122"},
      {L"∫(2*X+1,X,0,2)", L"6"},
      // Decimal bounds are their exact decimals: no binary residue in the difference of the
      // antiderivative's values.
      {L"∫(X,X,1000000.1,1000000.2)", L"100000.015"},
      {L"∫(X^2,X,0,0.3)", L"0.009"},
      {L"∫(3*X^2,X,1.1,1.2)", L"0.397"},
      {L"∫(1/X,X,1,2.5)", L"0.916290731874"},
  };
  for (const auto &c : cases) EXPECT_EQ(langtest::Run(c.in), c.out) << c.in;
  // Without the CAS, the calculator's own numeric integral.
  const TCasCommands *saved = CasCommands;
  CasCommands = nullptr;
  EXPECT_EQ(langtest::Run(L"∫(X^2,X,0,3)"), L"9");
  CasCommands = saved;
}

TEST_F(CasCommand, DistributionsComputedByTheCas) {
  const struct {
    const wchar_t *in, *out;
  } cases[] = {
      {L"GEOMETRIC(0.5,2)", L"0.25"},
      {L"GEOMETRIC_CDF(0.5,2)", L"0.75"},
      {L"GEOMETRIC_ICDF(0.5,0.75)", L"2"},
      {L"BINOMIAL_ICDF(10,0.5,0.5)", L"5"},
      {L"POISSON_ICDF(2,0.5)", L"2"},
      {L"BINOMIAL_ICDF(10,0.5,\"a\")", L"ERInvalidInput"},
      {L"GEOMETRIC({0.5,0.25},1)", L"{0.5,0.25}"},
  };
  for (const auto &c : cases) EXPECT_EQ(langtest::Run(c.in), c.out) << c.in;
}

TEST_F(CasCommand, FunctionCallsCheckTheirCountFirst) {
  const TZQObj *args[CasCallMaxArgs + 1] = {};
  EXPECT_EQ(langtest::Shown(CasCommands->call("geometric", args, CasCallMaxArgs + 1, nullptr, false)),
            L"ERBadArguementCount");
  EXPECT_EQ(langtest::Shown(CasCommands->call("nosuchcasfunction", args, 0, nullptr, false)), L"ERUndefinedNativeCall");
}

TEST_F(CasCommand, WithoutTheBridgeIsAnUndefinedNativeCall) {
  const TCasCommands *saved = CasCommands;
  CasCommands = nullptr;
  EXPECT_EQ(langtest::Run(L"CAS(\"1\")"), L"ERUndefinedNativeCall");
  EXPECT_EQ(langtest::Run(L"GEOMETRIC(0.5,2)"), L"ERUndefinedNativeCall");
  CasCommands = saved;
}

}  // namespace
