// Loops that only replace values must not leave memory behind: the bytes in use after a long run
// of the loop equal those after a short one.
#include <gtest/gtest.h>

#include <malloc.h>

#include "tests/builtins/lang_test_util.h"
#include "tests/builtins/vars_test_util.h"

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's count of the bytes handed out and not yet freed.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Bytes the program holds on the heap now.
size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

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
