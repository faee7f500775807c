// The Inference app's Symbolic, Plot and Numeric screens after a fixed setup, pinned: however
// the app is put together, its views keep their pixels.
#include <gtest/gtest.h>

#include "tests/support/app_pins.h"
#include "tests/support/host_clock.h"

namespace {

TEST(InferencePins, TheThreeViewsKeepTheirPixels) {
  CFixedHostClock clock(2026, 1, 2, 10, 30, 0);
  CCalcFolder folder;
  CCalcHarness h;
  const apppins::TPins pins = apppins::PinApp(h, folder, 4, {L"Method:=0", L"AltHyp:=1"});
  EXPECT_NE(pins.file, 0u) << "the struct file is written";
  EXPECT_EQ(pins.symb, 3907185713107081110u) << "the Symbolic view";
  EXPECT_EQ(pins.plot, 15600408185122733074u) << "the Plot view";
  EXPECT_EQ(pins.num, 3948725602375096889u) << "the Numeric view";
}

}  // namespace
