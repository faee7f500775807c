// Long entries at Home: a sum of many terms entered gives its result and goes into the history,
// whose tree is built without a stack frame per operand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include "ui/events/key_codes.h"

#include "calc/core/calc.h"
#include "objects/core/object.h"
#include "tests/support/harness_calc.h"
#include "tests/support/home_entries.h"

namespace {

std::wstring Sum(long terms) {
  std::wstring text = L"1";
  for (long i = 1; i < terms; ++i) text += L"+1";
  return text;
}

std::wstring Printed(const TZQObj *obj) {
  wchar_t *text = obj != nullptr ? obj->print() : nullptr;
  std::wstring s = text != nullptr ? text : L"<null>";
  std::free(text);
  return s;
}

TEST(LongEntry, AManyTermSumEntersAndGivesItsResult) {
  CCalcHarness h;
  homeentry::Enter(h, Sum(20000));
  h.WaitIdle();
  std::wstring ans;
  long size = 0;
  h.RunOnCalc([&](CCalc &calc) {
    ans = Printed(calc.Ans);
    size = calc.calcData.stackSize;
  });
  EXPECT_EQ(ans, L"20\uFE50000");
  EXPECT_EQ(size, 2);
}

}  // namespace
