// The 3D app's Symbolic, Plot and Numeric screens after a fixed setup, pinned: however the app is
// put together, its views keep their pixels.
#include <gtest/gtest.h>

#include "tests/support/app_pins.h"
#include "tests/support/host_clock.h"

namespace {

TEST(ThreeDPins, TheThreeViewsKeepTheirPixels) {
  CFixedHostClock clock(2026, 1, 2, 10, 30, 0);
  CCalcFolder folder;
  CCalcHarness h;
  const apppins::TPins pins = apppins::PinApp(h, folder, 18, {L"FZ1:=\"X*Y/4\"", L"FZ2:=\"X+Y\"", L"GridX:=20"});
  EXPECT_NE(pins.file, 0u) << "the struct file is written";
  EXPECT_EQ(pins.symb, 11290218445196531462u) << "the Symbolic view";
  EXPECT_EQ(pins.plot, 6569714818368281861u) << "the Plot view";
  EXPECT_EQ(pins.num, 1454553062529093906u) << "the Numeric view";
}

}  // namespace
