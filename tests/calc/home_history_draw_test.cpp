// The Home history on the running calculator as the screen shows it above the command line.
#include <gtest/gtest.h>

#include "tests/support/harness_calc.h"
#include "tests/support/home_entries.h"
#include "widgets/cmdline/command_line.h"
#include "ui/gfx/theme.h"

namespace {

// Pixels of a screen row in the left columns that differ from the background.
long InkInRow(CCalcHarness &h, long y, long columns, unsigned background) {
  long ink = 0;
  for (long x = 0; x < columns; ++x) ink += (h.Pixel(x, y) & 0xFFFFFF) != background ? 1 : 0;
  return ink;
}

// The foot of a square root's stroke, on the newest item's bottom row, stays clear of the rule
// at the top of the command line: a blank row lies between them.
TEST(HomeHistoryDraw, TheNewestItemKeepsClearOfTheCommandLinesRule) {
  CCalcFolder folder;
  CCalcHarness h;
  homeentry::Enter(h, L"sqrt(2)");
  h.WaitIdle();
  long rule = -1;
  unsigned background = 0;
  h.RunOnCalc([&](CCalc &) {
    if (CCommandLine *line = TheCommandLine()) rule = line->y;
    background = GetColorBG() & 0xFFFFFF;
  });
  ASSERT_GT(rule, 20);
  constexpr long kRootColumns = 12;  // the entry stands at the left: its root sign first
  EXPECT_GT(InkInRow(h, rule, kRootColumns, background), 0) << "the rule";
  EXPECT_EQ(InkInRow(h, rule - 1, kRootColumns, background), 0) << "the blank row above the rule";
  long lowest = -1;
  for (long y = rule - 1; y > rule - 12 && lowest < 0; --y)
    if (InkInRow(h, y, kRootColumns, background) > 0) lowest = y;
  EXPECT_GT(lowest, rule - 6) << "the root sign stands just above the gap";
}

}  // namespace
