// The CAS and the calculator's variables, through the real engine: the engine offers every
// identifier it evaluates or stores into to the bridge's hook, which answers from the calculator;
// and the calculator reaches names that only the CAS knows.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "builtins/cascmd.h"
#include "cas/answer.h"
#include "objects/eval/names.h"
#include "tests/builtins/vars_test_util.h"
#include "tests/support/cas_values.h"
#include "tests/cas/fake_app.h"

namespace {

using CasVariables = castest::WithCalc;

TEST_F(CasVariables, CalculatorVariablesAreRecalledAndStored) {
  EXPECT_EQ(langtest::Run(L"5▶A"), L"5");
  EXPECT_EQ(CasResult("A+1"), "6");
  EXPECT_EQ(CasResult("A:=7"), "7");
  EXPECT_EQ(langtest::Run(L"A"), L"7") << "the store went through the calculator's A";
  EXPECT_EQ(CasResult("2=>B"), "2");
  EXPECT_EQ(langtest::Run(L"B"), L"2");
  // Lower-case names are the CAS's own; an unknown name becomes a CAS variable.
  EXPECT_EQ(CasResult("a+1"), "a+1");
  EXPECT_EQ(CasResult("qq:=3"), "3");
  EXPECT_EQ(CasResult("qq*2"), "6");
}

TEST_F(CasVariables, ListElementsByCallFormAndBrackets) {
  EXPECT_EQ(langtest::Run(L"{10,20,30}▶L1"), L"{10,20,30}");
  EXPECT_EQ(CasResult("L1(2)"), "20") << "the call form is the calculator's index";
  EXPECT_EQ(CasResult("L1"), "{10,20,30}");
  EXPECT_EQ(CasResult("L1[3]"), "30");
  // A store into an element answers the calculator's store: the whole list.
  EXPECT_EQ(CasResult("L1(1):=5"), "{5,20,30}");
  EXPECT_EQ(langtest::Run(L"L1"), L"{5,20,30}");
  // The engine counts its brackets from 0 internally; the calculator's element is the same one.
  EXPECT_EQ(CasResult("L1[2]:=7"), "{5,7,30}");
  EXPECT_EQ(langtest::Run(L"L1"), L"{5,7,30}");
  // An argument count that the row does not take is the engine's argument error.
  EXPECT_EQ(CasResult("L1(1,2,3)"), "error");
  EXPECT_EQ(CasResult("L1(1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22)"), "error");
  EXPECT_EQ(langtest::Run(L"L1"), L"{5,7,30}");
}

TEST_F(CasVariables, CasLocalsHideCalculatorVariables) {
  EXPECT_EQ(langtest::Run(L"4▶A"), L"4");
  CasResult("g():=begin local A; A:=30; return A+1; end");
  EXPECT_EQ(CasResult("g()"), "31");
  EXPECT_EQ(langtest::Run(L"A"), L"4") << "the CAS local, not the calculator's A, was stored into";
  // A CAS global of the same name as a calculator setting hides nothing of the calculator's A.
  EXPECT_EQ(CasResult("A"), "4");
}

TEST_F(CasVariables, CalculatorErrorsComeBackAsEngineErrors) {
  // L1 holds three elements: a fourth is the calculator's invalid-input error, handled.
  EXPECT_EQ(langtest::Run(L"{1,2,3}▶L1"), L"{1,2,3}");
  EXPECT_EQ(CasResult("L1(9)"), "error");
}

TEST_F(CasVariables, RunningProgramLocalsAreSeenByTheCas) {
  EXPECT_EQ(langtest::Run(L"LOCAL N:=4; CAS(\"N+1\")"), L"5");
}

TEST_F(CasVariables, CalculatorCallsNamesOnlyTheCasKnows) {
  CasResult("kk:=6");
  EXPECT_EQ(langtest::Run(L"kk+1"), L"7");
  // A store from the calculator into a CAS variable stays in the CAS.
  EXPECT_EQ(langtest::Run(L"9▶kk"), L"9");
  EXPECT_EQ(CasResult("kk"), "9");
  EXPECT_EQ(HomeVarFind(L"kk"), -1);
  CasResult("hh(x):=x^2+1");
  EXPECT_EQ(langtest::Run(L"hh(3)"), L"10");
  // A CAS built-in command by name, its argument unevaluated.
  EXPECT_EQ(langtest::Run(L"ifactor(12)"), L"2^2*3");
  // A list literal is evaluated by the calculator first.
  EXPECT_EQ(langtest::Run(L"hh({1,2})"), L"{2,5}");
}

}  // namespace

namespace {

// A home function of one statement (the body is wrapped into a block of one statement).
TZQObj *HomeFunction(const wchar_t *name, std::initializer_list<const wchar_t *> params, const wchar_t *body) {
  std::vector<TZQObj *> idents{TZQObj::NewIdnt(name)};
  for (const wchar_t *p : params) idents.push_back(TZQObj::NewIdnt(p));
  idents.push_back(TZQObj::Parse(body, nullptr, nullptr, nullptr, nullptr, false, false));
  return TZQObj::NewUserFunction(idents.data(), long(params.size()), nullptr);
}

TEST_F(CasVariables, HomeFunctionsAreCasPrograms) {
  TZQObj *square = HomeFunction(L"SQ", {L"X"}, L"X^2");
  ASSERT_EQ(square->Kind(), ZQObjUserFunction);
  ASSERT_TRUE(HomeVarAdd(L"SQ", square));
  TZQObj *sum = HomeFunction(L"ADDUP", {L"X", L"Y"}, L"X+Y");
  ASSERT_TRUE(HomeVarAdd(L"ADDUP", sum));
  EXPECT_EQ(CasResult("SQ"), "(X)->X^2");
  EXPECT_EQ(CasResult("SQ(3)"), "9");
  EXPECT_EQ(CasResult("ADDUP"), "(X,Y)->X+Y");
  EXPECT_EQ(CasResult("ADDUP(2,5)"), "7");
}

}  // namespace

namespace {

TEST_F(CasVariables, AnsIsTheCasViewsLastAnswer) {
  CasVal answer;
  Evaluated("1/3", answer);
  CasSetAnswer(answer.Get());
  EXPECT_EQ(CasResult("Ans+1"), "4/3");
  Evaluated("0", answer);
  CasSetAnswer(answer.Get());
}

}  // namespace

namespace {

// F1 of the stand-in Function app: its formula X^2.
TZQObj *SquareFormula(const TZQVarFuncDef *, const TZQObj **, long) {
  return TZQObj::Parse(L"X^2", nullptr, nullptr, nullptr, nullptr, false, false);
}
const TZQVarFuncDef functionRows[] = {
    {L"F1", SquareFormula, nullptr, 0, 1, 0, {0}, 0, nullptr, 0, {0, 0}, 0, 0, 0, nullptr, nullptr, 0, 0},
};
const TAppRowGroup functionGroup = {1, functionRows};

using CasAppFunctions = WithAppOfType;

TEST_F(CasAppFunctions, FunctionsOfTheFunctionAppAreCasPrograms) {
  OpenAppOfType(0, &functionGroup);
  EXPECT_EQ(CasResult("F1"), "(X)->X^2");
  EXPECT_EQ(CasResult("F1(3)"), "9");
  // In an app of another type F1 is no function of the Function app.
  OpenAppOfType(5, &functionGroup);
  EXPECT_EQ(CasResult("F1"), "X^2") << "the app's row, recalled as a plain value";
}

}  // namespace
