// CAS calls of built-in commands follow the current app's main variable and the environment's
// approximate flag, and restore both.
#include <gtest/gtest.h>

#include "builtins/cascmd.h"
#include "objects/eval/eval.h"
#include "tests/cas/fake_app.h"

namespace {

TEST_F(WithAppOfType, MainVariableFollowsTheApp) {
  // Without a variable, the engine solves for its main variable.
  OpenAppOfType(5);
  EXPECT_EQ(langtest::Run(L"CAS(\"solve(T^2=4)\")"), L"{\u22122,2}");
  OpenAppOfType(6);
  EXPECT_EQ(langtest::Run(L"CAS(\"solve(θ^2=9)\")"), L"{\u22123,3}");
  OpenAppOfType(0);
  EXPECT_EQ(langtest::Run(L"CAS(\"solve(X^2=1)\")"), L"{\u22121,1}");
  // Restored afterwards: outside the apps the engine's own main variable x is back.
  calc->services.currentApp = nullptr;
  EXPECT_EQ(langtest::Run(L"CAS(\"solve(x^2=16)\")"), L"{\u22124,4}");
}

TEST_F(WithAppOfType, ApproximateFlagGivesApproximateAnswersAndIsSetAgain) {
  ASSERT_NE(CasCommands, nullptr);
  TEvaluationEnvironment env;
  ASSERT_TRUE(env.init());
  TZQObj *two = TZQObj::NewReal(2);
  const TZQObj *args[] = {two};
  EXPECT_EQ(langtest::Shown(CasCommands->call("sqrt", args, 1, &env, false)), L"√2");
  env.flags |= EvalFlagApproximate;
  EXPECT_EQ(langtest::Shown(CasCommands->call("sqrt", args, 1, &env, false)), L"1.41421356237");
  EXPECT_NE(env.flags & EvalFlagApproximate, 0) << "the flag is set again afterwards";
  env.Delete();
}

}  // namespace
