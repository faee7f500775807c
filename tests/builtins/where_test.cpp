// The where-operator | applies its conditions in turn. A value that holds its variable more than
// once makes the expression grow as a power of the number of conditions.
#include <gtest/gtest.h>

#include <string>

#include "tests/builtins/vars_test_util.h"

namespace {

using Where = varstest::WithCalc;

TEST_F(Where, ConditionsThatGrowTheExpressionPastItsLimitAreRefused) {
  EXPECT_EQ(langtest::Run(L"X+1|X=2"), L"3");
  EXPECT_EQ(langtest::Run(L"X|{X=Y+Y,Y=2}"), L"4");
  // Fifteen doublings stay within the limit; forty would make 2^41 parts.
  std::wstring within = L"X|{";
  for (int k = 0; k < 15; ++k) within += L"X=X+X,";
  EXPECT_EQ(langtest::Run((within + L"X=1}").c_str()), L"32768");
  std::wstring beyond = L"X|{";
  for (int k = 0; k < 40; ++k) beyond += L"X=X+X,";
  EXPECT_EQ(langtest::Run((beyond + L"X=1}").c_str()), L"ERInsufisantMemory");
}

}  // namespace
