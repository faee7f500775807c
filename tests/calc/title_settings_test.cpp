// The title bar reads the settings the calculator owns: its clock follows the clock setting of the
// calculator's settings word.
#include <gtest/gtest.h>

#include "calc/core/calc.h"
#include "tests/support/harness_calc.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/desktop.h"

namespace {

// Pixels of the clock's text colour at the right end of the title bar.
long ClockPixels(CCalcHarness &harness) {
  long n = 0;
  for (long y = 0; y < 14; ++y)
    for (long x = 260; x < 312; ++x) n += harness.Pixel(x, y) == 0xEBEBEBu;
  return n;
}

void RedrawTitle(CCalcHarness &harness, bool clock) {
  harness.RunOnCalc([clock](CCalc &calc) {
    if (clock)
      calc.calcData.VariousFlagsBitField |= kSettingsClock;
    else
      calc.calcData.VariousFlagsBitField &= ~kSettingsClock;
    Desktop->ClearDeskFlags(kDeskNothingToRedraw);
    Desktop->SetDeskFlags(kDeskTitleBits);
  });
}

TEST(TitleBar, TheClockFollowsTheCalculatorsClockSetting) {
  CCalcFolder folder;
  CCalcHarness harness;
  EXPECT_GT(ClockPixels(harness), 0) << "a fresh calculator shows the clock";
  RedrawTitle(harness, false);
  EXPECT_EQ(ClockPixels(harness), 0);
  RedrawTitle(harness, true);
  EXPECT_GT(ClockPixels(harness), 0);
}

}  // namespace
