// Handlers that work through evaluation requests keep nothing when an evaluation they asked for
// fails or when they succeed: repeated runs leave the heap as it was.
#include <gtest/gtest.h>

#include "tests/builtins/heap_test_util.h"
#include "tests/builtins/lang_test_util.h"
#include "tests/builtins/vars_test_util.h"

namespace {

using heaptest::HeapInUse;

using RequestHeap = varstest::WithCalc;

TEST_F(RequestHeap, RepeatedRunsLeaveTheHeapAsItWas) {
  if (!heaptest::HeapCountIsExact) GTEST_SKIP() << "inexact heap count";
  const struct {
    const wchar_t *text;
    const wchar_t *printed;
  } cases[] = {
      {L"\u03A3LIST({1,2,{1,2,3},{1,2}})", L"ERBadArguementCount"},
      {L"\u03A3LIST({1,2,3,4})", L"10"},
      {L"IFTE({1,0},{1,2}+{1},3)", L"ERBadArguementCount"},
      {L"IFTE({1,0},{1,2},{1,1/0})", L"ERDivZ"},
      {L"IFTE(1,1/0,2)", L"ERDivZ"},
      {L"X:=2;PIECEWISE(X<0,1,X>0,{1}+{1,2},3)", L"ERBadArguementCount"},
      {L"X:=2;PIECEWISE(X<0,1,1/0,2)", L"ERDivZ"},
      {L"X:=2;PIECEWISE(X/4,{1}+{1,2})", L"ERBadArguementCount"},
      {L"X:=2;PIECEWISE(X/4,7)", L"7"},
      {L"X:=2;PIECEWISE(X+{1,2}<0,1,3)", L"ERBadArguementType"},
      {L"BITAND({1,2},{1,2,3})", L"ERBadArguementCount"},
      {L"BITAND({1,2},{\"a\",1})", L"ERBadArguementType"},
      {L"ABS(-2_m)", L"2_m"},
  };
  for (const auto &c : cases) {
    // The first run makes whatever is made once (variables, caches).
    EXPECT_EQ(langtest::Run(c.text), c.printed) << c.text;
    const size_t before = HeapInUse();
    for (int i = 0; i < 20; ++i) langtest::Run(c.text);
    EXPECT_EQ(long(HeapInUse()) - long(before), 0) << c.text;
  }
}

}  // namespace
