// The Data Streamer app's Symbolic, Plot and Numeric screens as the app starts, pinned: however the app is
// put together, its views keep their pixels.
#include <gtest/gtest.h>

#include "tests/support/app_pins.h"
#include "tests/support/host_clock.h"

namespace {

TEST(StreamerPins, TheThreeViewsKeepTheirPixels) {
  CFixedHostClock clock(2026, 1, 2, 10, 30, 0);
  CCalcFolder folder;
  CCalcHarness h;
  const apppins::TPins pins = apppins::PinApp(h, folder, 14, {});
  EXPECT_NE(pins.file, 0u) << "the struct file is written";
  EXPECT_EQ(pins.symb, 598374884964749851u) << "the Symbolic view";
  EXPECT_EQ(pins.plot, 576702901840919068u) << "the Plot view";
  EXPECT_EQ(pins.num, 5589007406587518880u) << "the Numeric view";
}

}  // namespace
