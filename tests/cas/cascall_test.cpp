// CAS calls of built-in commands follow the current app's main variable and the environment's
// approximate flag, and restore both.
#include <gtest/gtest.h>

#include "builtins/cascmd.h"
#include "objects/eval/eval.h"
#include "objects/eval/names_host.h"
#include "tests/builtins/vars_test_util.h"

namespace {

// A current app of a given type id that has no names of its own.
class WithAppOfType : public varstest::WithCalc {
 protected:
  void SetUp() override {
    WithCalc::SetUp();
    saved_ = NameHost;
    host_ = {[](const CApp *, const wchar_t *) { return false; },
             [](const CApp *) { return false; },
             [](const CApp *, const wchar_t *) -> long { return -1; },
             [](const CApp *) -> const TAppTypeInfo * { return &type_; },
             [](const CApp *) -> CProgram * { return nullptr; },
             [](const CProgram *, const wchar_t *) { return false; },
             [](CProgram *) -> TProgramCode * { return nullptr; },
             [](CProgram *) {}};
    NameHost = &host_;
  }
  void TearDown() override {
    calc->services.currentApp = nullptr;
    NameHost = saved_;
    WithCalc::TearDown();
  }
  void OpenAppOfType(long id) {
    type_.id = id;
    calc->services.currentApp = reinterpret_cast<CApp *>(&type_);
  }

  static inline TAppTypeInfo type_{};
  TNameHost host_{};
  const TNameHost *saved_ = nullptr;
};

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
