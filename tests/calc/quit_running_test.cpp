// Quitting while the calculator computes: the host interrupts the computation as the ON key would,
// then the calculator saves its whole state and stops; the next start finds the history.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "calc/core/calc.h"
#include "decimal/realtext.h"
#include "objects/core/object.h"
#include "runtime/calc_services.h"
#include "runtime/platform_bits.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"

namespace {

std::vector<std::wstring> History(CCalcHarness &firmware) {
  std::vector<std::wstring> items;
  firmware.RunOnCalc([&](CCalc &calc) {
    for (long n = calc.calcData.stackSize - 1; n >= 0; --n) {
      CCalcPrintData print(true);  // as Copy gives an item
      wchar_t *text = calc.stacko[n] != nullptr ? calc.stacko[n]->print(&print) : nullptr;
      items.push_back(text != nullptr ? text : L"<none>");
      std::free(text);
    }
  });
  return items;
}

void Enter(CCalcHarness &firmware, const wchar_t *entry) {
  ASSERT_TRUE(firmware.PostText(entry));
  ASSERT_TRUE(firmware.PostKey(K_Enter));
}

TEST(QuitWhileComputing, TheHistoryAndTheInterruptedEntryAreSaved) {
  CCalcFolder folder;
  PermanentBitWrite(0);
  std::vector<std::wstring> before;
  {
    CCalcHarness firmware;
    Enter(firmware, L"11+1");
    Enter(firmware, L"B:=77");
    firmware.WaitIdle();
    before = History(firmware);
    ASSERT_EQ(before.size(), 4u);
    const long passes = firmware.calc->passes;
    Enter(firmware, L"FOR N FROM 1 TO 300000000 DO END");
    // The loop has taken the entry once it is no longer idle between passes.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_LE(firmware.calc->passes, passes + 3) << "the computation runs";
    // As the window's quit does.
    CalcEvalState.keyDownMask.fetch_or(CalcOnKeyBit);
    EXPECT_TRUE(firmware.calc->SaveThenStop(5000));
    CalcEvalState.keyDownMask.fetch_and(~CalcOnKeyBit);
  }
  CCalcHarness again;
  const std::vector<std::wstring> after = History(again);
  ASSERT_GE(after.size(), 5u);
  EXPECT_EQ(std::vector<std::wstring>(after.begin(), after.begin() + 4), before);
  EXPECT_NE(after[4].find(L"300000000"), std::wstring::npos) << "the interrupted entry";
  again.RunOnCalc([](CCalc &calc) {
    wchar_t *b = calc.RARZT[1] != nullptr ? calc.RARZT[1]->print() : nullptr;
    EXPECT_STREQ(b, L"77");
    std::free(b);
  });
}

}  // namespace
