// Loops that only replace values must not leave memory behind: the bytes in use after a long run
// of the loop equal those after a short one.
#include <gtest/gtest.h>

#include "tests/builtins/heap_test_util.h"
#include "tests/builtins/lang_test_util.h"
#include "tests/builtins/vars_test_util.h"

namespace {

using heaptest::HeapInUse;

// Heap growth across one run of the text (its result printed and released).
long Growth(const wchar_t *text) {
  const size_t before = HeapInUse();
  bool failed = false;
  {
    const std::wstring printed = langtest::Run(text);
    failed = IsErrorNameText(printed);
  }
  EXPECT_FALSE(failed) << text;
  return long(HeapInUse()) - long(before);
}

using LanguageHeap = varstest::WithCalc;

TEST_F(LanguageHeap, AssigningInALoopDoesNotGrowTheHeap) {
  // The first runs create the variable's value and warm up whatever is made once.
  langtest::Run(L"A:=0");
  Growth(L"FOR K FROM 1 TO 10 DO A:=A+1; END");
  const long shortRun = Growth(L"FOR K FROM 1 TO 10 DO A:=A+1; END");
  const long longRun = Growth(L"FOR K FROM 1 TO 20000 DO A:=A+1; END");
  EXPECT_EQ(longRun, shortRun);
  EXPECT_EQ(langtest::Run(L"A"), L"20020");
  EXPECT_EQ(Growth(L"LOCAL n:=0; WHILE n<5000 DO n:=n+1; A:=A+n; END; n"), 0);
}

}  // namespace
