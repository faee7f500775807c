// Stores from outside the evaluator run as typed assignments: into calculator variables, settings
// and home variables, with a refused store leaving the target unchanged.
#include <gtest/gtest.h>

#include "objects/eval/names.h"
#include "tests/builtins/vars_test_util.h"

namespace {

using UserStoreText = varstest::WithCalc;

TEST_F(UserStoreText, StoresLikeAnAssignment) {
  arithtest::Obj seven(TZQObj::NewReal(7, true));
  EXPECT_TRUE(UserStore(seven.Get(), L"A"));
  EXPECT_EQ(langtest::Run(L"A"), L"7");
  EXPECT_TRUE(UserStore(seven.Get(), L"L1(2)"));
  EXPECT_EQ(langtest::Run(L"L1"), L"{0,7}");

  // HAngle takes 0 to 2: 7 is refused and the setting keeps its value.
  const std::wstring angle = langtest::Run(L"HAngle");
  EXPECT_FALSE(UserStore(seven.Get(), L"HAngle"));
  EXPECT_EQ(langtest::Run(L"HAngle"), angle);

  // The caller's value survives the store.
  TZQObj *fresh = TZQObj::NewReal(12345);
  EXPECT_TRUE(UserStore(fresh, L"B"));
  EXPECT_EQ(fresh->Kind(), ZQObjReal);
  fresh->Delete();
  EXPECT_EQ(langtest::Run(L"B"), L"12345");
}

}  // namespace
