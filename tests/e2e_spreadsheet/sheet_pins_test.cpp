// The Spreadsheet app's Symbolic, Plot and Numeric screens as the app starts, pinned: however the app is
// put together, its views keep their pixels.
#include <gtest/gtest.h>

#include "tests/support/app_pins.h"
#include "tests/support/host_clock.h"

namespace {

TEST(SheetPins, TheThreeViewsKeepTheirPixels) {
  CFixedHostClock clock(2026, 1, 2, 10, 30, 0);
  CCalcFolder folder;
  CCalcHarness h;
  const apppins::TPins pins = apppins::PinApp(h, folder, 16, {});
  EXPECT_NE(pins.file, 0u) << "the struct file is written";
  // Without Symbolic and Plot views the grid stays on both keys.
  EXPECT_EQ(pins.symb, 6668982553889157522u) << "the Symbolic key";
  EXPECT_EQ(pins.plot, 6668982553889157522u) << "the Plot key";
  EXPECT_EQ(pins.num, 16548942188777403065u) << "the Numeric view";
}

}  // namespace
