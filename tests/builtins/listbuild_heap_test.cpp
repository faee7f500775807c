// The commands that keep state across the evaluations of their elements release it with their
// frame when an element fails, and leave a variable they would store into unchanged.
#include <gtest/gtest.h>

#include "tests/builtins/heap_test_util.h"
#include "tests/builtins/vars_test_util.h"

namespace {

using ElementErrors = varstest::WithCalc;

// Heap growth across one run of the text, which must fail with the error code.
long GrowthOfFailure(const wchar_t *text, const wchar_t *error) {
  const size_t before = heaptest::HeapInUse();
  EXPECT_EQ(langtest::Run(text), error) << text;
  return long(heaptest::HeapInUse()) - long(before);
}

TEST_F(ElementErrors, StateIsReleasedWithTheFrame) {
  if (!heaptest::HeapCountIsExact) GTEST_SKIP() << "inexact heap count";
  const wchar_t *const failing[] = {
      L"MAKEMAT(1/(J-2),2,3)",   L"MAKEMAT(1/(I*J-4),3,3)",      L"MAKELIST(1/(X-50),X,1,100)",
      L"ITERATE(1/(X-1),X,2,2)", L"RANDMAT(3,3,QUOTE(1/(A-A)))",
  };
  langtest::Run(L"A:=0");
  for (const wchar_t *text : failing) {
    const std::wstring error = langtest::Run(text);
    ASSERT_TRUE(IsErrorNameText(error)) << text;
    EXPECT_EQ(GrowthOfFailure(text, error.c_str()), 0) << text;
  }
}

TEST_F(ElementErrors, TheStoreBackTargetKeepsItsValue) {
  langtest::Run(L"M1:=[[1,2]]");
  EXPECT_EQ(langtest::Run(L"RANDMAT(M1,2,2,QUOTE(1/0))"), L"ERDivZ");
  EXPECT_EQ(langtest::Run(L"M1"), L"[[1,2]]");
}

}  // namespace
