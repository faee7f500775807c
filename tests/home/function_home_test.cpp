// The Function app's formulas from Home, through the running calculator: defined, evaluated,
// solved, checked, and kept across a restart on the same folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "calc/core/calc.h"
#include "calc/core/state_files.h"
#include "tests/support/harness_calc.h"
#include "tests/support/printed.h"
#include "ui/events/key_codes.h"

namespace {

// Enters a line at Home and answers the printed result.
std::wstring Enter(CCalcHarness &harness, const wchar_t *entry) {
  EXPECT_TRUE(harness.PostText(entry));
  EXPECT_TRUE(harness.PostKey(K_Enter));
  harness.WaitIdle();
  std::wstring result;
  harness.RunOnCalc([&](CCalc &calc) { result = calc.calcData.stackSize >= 2 ? PrintedText(calc.stacko[0]) : L""; });
  // A refused entry stays on the line with a message: clear both for the next entry.
  EXPECT_TRUE(harness.PostKey(K_Esc));
  EXPECT_TRUE(harness.PostKey(K_Esc));
  harness.WaitIdle();
  return result;
}

TEST(FunctionAtHome, DefinedEvaluatedSolvedCheckedAndKept) {
  CCalcFolder folder;
  {
    CCalcHarness harness;
    Enter(harness, L"F1:=\"X^2-4\"");
    EXPECT_EQ(Enter(harness, L"F1(3)"), L"5");
    EXPECT_EQ(Enter(harness, L"ROOT(F1,1)"), L"2");
    EXPECT_EQ(Enter(harness, L"F1(COLOR)"), L"#FF:24h");
    EXPECT_EQ(Enter(harness, L"CHECK(1)"), L"1");
    EXPECT_EQ(Enter(harness, L"ISCHECK(1)"), L"1");
    EXPECT_EQ(Enter(harness, L"F1"), L"X^2-4");
    Enter(harness, L"F1:=\"\"");
    EXPECT_EQ(Enter(harness, L"ISCHECK(1)"), L"0");
    Enter(harness, L"F1:=\"X^2-4\"");
    EXPECT_EQ(Enter(harness, L"CHECK(1)"), L"1");
    harness.RunOnCalc([](CCalc &calc) { SaveAllCalcData(calc); });
  }
  CCalcHarness again;
  EXPECT_EQ(Enter(again, L"F1(3)"), L"5");
  EXPECT_EQ(Enter(again, L"ISCHECK(1)"), L"1");
}

}  // namespace
