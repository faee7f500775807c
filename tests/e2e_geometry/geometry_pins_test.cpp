// The Geometry app's Symbolic, Plot and Numeric screens as the app starts, pinned: however the app is
// put together, its views keep their pixels.
#include <gtest/gtest.h>

#include "tests/support/app_pins.h"
#include "tests/support/host_clock.h"

namespace {

TEST(GeometryPins, TheThreeViewsKeepTheirPixels) {
  CFixedHostClock clock(2026, 1, 2, 10, 30, 0);
  CCalcFolder folder;
  CCalcHarness h;
  const apppins::TPins pins = apppins::PinApp(h, folder, 15, {});
  EXPECT_NE(pins.file, 0u) << "the struct file is written";
  EXPECT_EQ(pins.symb, 9161902184942452153u) << "the Symbolic view";
  EXPECT_EQ(pins.plot, 11193698540309887983u) << "the Plot view";
  EXPECT_EQ(pins.num, 7735907413006687824u) << "the Numeric view";
}

}  // namespace
