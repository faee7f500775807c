// The Solve app's Symbolic, Plot and Numeric screens after a fixed setup, pinned: however the app
// is put together, its views keep their pixels. (Its struct file's bytes differ from one run to the
// next, so they are not pinned here.)
#include <gtest/gtest.h>

#include "tests/support/app_pins.h"
#include "tests/support/host_clock.h"

namespace {

TEST(SolvePins, TheThreeViewsKeepTheirPixels) {
  CFixedHostClock clock(2026, 1, 2, 10, 30, 0);
  CCalcFolder folder;
  CCalcHarness h;
  const apppins::TPins pins = apppins::PinApp(h, folder, 1, {L"E1:=\"X^2-2=Y\"", L"CHECK(1)", L"Y:=3", L"Xmin:=-4"});
  EXPECT_NE(pins.file, 0u) << "the struct file is written";
  EXPECT_EQ(pins.symb, 11667276139638495282u) << "the Symbolic view";
  EXPECT_EQ(pins.plot, 8983975976226538208u) << "the Plot view";
  EXPECT_EQ(pins.num, 12053437379477497151u) << "the Numeric view";
}

}  // namespace
