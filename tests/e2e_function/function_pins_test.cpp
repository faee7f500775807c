// The Function app's Symbolic, Plot and Numeric screens after a fixed setup, pinned: however the app
// is put together, its views keep their pixels. (Its struct file's bytes differ from one run to the
// next, so they are not pinned here.)
#include <gtest/gtest.h>

#include "tests/support/app_pins.h"
#include "tests/support/host_clock.h"

namespace {

TEST(FunctionPins, TheThreeViewsKeepTheirPixels) {
  CFixedHostClock clock(2026, 1, 2, 10, 30, 0);
  CCalcFolder folder;
  CCalcHarness h;
  const apppins::TPins pins =
      apppins::PinApp(h, folder, 0, {L"F1:=\"X^2-4\"", L"F2:=\"SIN(X)\"", L"CHECK(1)", L"CHECK(2)", L"Xmin:=-6"});
  EXPECT_NE(pins.file, 0u) << "the struct file is written";
  EXPECT_EQ(pins.symb, 17374421624130377966u) << "the Symbolic view";
  EXPECT_EQ(pins.plot, 2524147461170467710u) << "the Plot view";
  EXPECT_EQ(pins.num, 16916362803342873034u) << "the Numeric view";
}

}  // namespace
