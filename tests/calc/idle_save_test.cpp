// The state saved when the main loop goes idle after a change, at most once a period: a program
// killed without its quit keeps the work up to its last seconds.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "calc/core/calc.h"
#include "calc/core/idle_save.h"
#include "runtime/platform_bits.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"

namespace {

std::string Contents(const std::string &path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Waits up to five seconds until the file's contents differ from before.
std::string WaitForChange(const std::string &path, const std::string &before) {
  std::string now = Contents(path);
  for (int i = 0; i < 500 && now == before; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    now = Contents(path);
  }
  return now;
}

void Enter(CCalcHarness &firmware, const wchar_t *entry) {
  ASSERT_TRUE(firmware.PostText(entry));
  ASSERT_TRUE(firmware.PostKey(K_Enter));
  firmware.WaitIdle();
}

long HistorySize(CCalcHarness &firmware) {
  long size = 0;
  firmware.RunOnCalc([&](CCalc &calc) { size = calc.calcData.stackSize; });
  return size;
}

TEST(IdleSave, AKilledProgramKeepsTheWorkSavedWhenItLastWentIdle) {
  CCalcFolder folder;
  PermanentBitWrite(0);
  const std::string settings = folder.Path("calc.zqsettings");
  {
    CCalcHarness firmware;
    Enter(firmware, L"11+1");
    const std::string first = WaitForChange(settings, "");
    ASSERT_FALSE(first.empty()) << "saved once idle";
    // Within the period a further change waits; once it has passed, it is saved.
    Enter(firmware, L"22+2");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(Contents(settings), first);
    firmware.Advance(CIdleSave::kPeriod);
    EXPECT_NE(WaitForChange(settings, first), first);
    // The harness ends the loop without the host's save: as a kill would.
  }
  CCalcHarness again;
  EXPECT_EQ(HistorySize(again), 4);
}

}  // namespace
