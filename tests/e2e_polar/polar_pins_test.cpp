// The Polar app's Symbolic, Plot and Numeric screens after a fixed setup, pinned: however the app
// is put together, its views keep their pixels. (Its struct file's bytes differ from one run to the
// next, so they are not pinned here.)
#include <gtest/gtest.h>

#include "tests/support/app_pins.h"
#include "tests/support/host_clock.h"

namespace {

TEST(PolarPins, TheThreeViewsKeepTheirPixels) {
  CFixedHostClock clock(2026, 1, 2, 10, 30, 0);
  CCalcFolder folder;
  CCalcHarness h;
  const apppins::TPins pins = apppins::PinApp(
      h, folder, 6,
      {L"R1:=\"2*SIN(θ)\"", L"R3:=\"1+COS(2*θ)\"", L"CHECK(1)", L"CHECK(3)", L"θstep:=0.05", L"Xmin:=-3"});
  EXPECT_NE(pins.file, 0u) << "the struct file is written";
  EXPECT_EQ(pins.symb, 5286962481146623870u) << "the Symbolic view";
  EXPECT_EQ(pins.plot, 6098815377117387895u) << "the Plot view";
  EXPECT_EQ(pins.num, 398236112416341192u) << "the Numeric view";
}

}  // namespace
