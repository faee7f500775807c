// The Parametric app's Symbolic, Plot and Numeric screens after a fixed setup, pinned: however the
// app is put together, its views keep their pixels. (Its struct file's bytes differ from one run to
// the next, so they are not pinned here.)
#include <gtest/gtest.h>

#include "tests/support/app_pins.h"
#include "tests/support/host_clock.h"

namespace {

TEST(ParametricPins, TheThreeViewsKeepTheirPixels) {
  CFixedHostClock clock(2026, 1, 2, 10, 30, 0);
  CCalcFolder folder;
  CCalcHarness h;
  const apppins::TPins pins =
      apppins::PinApp(h, folder, 5, {L"X1:=\"3*COS(T)\"", L"Y1:=\"2*SIN(2*T)\"", L"CHECK(1)", L"Tmax:=5", L"Ymax:=4"});
  EXPECT_NE(pins.file, 0u) << "the struct file is written";
  EXPECT_EQ(pins.symb, 12165650701014968450u) << "the Symbolic view";
  EXPECT_EQ(pins.plot, 2907221483651451801u) << "the Plot view";
  EXPECT_EQ(pins.num, 12483565769164734025u) << "the Numeric view";
}

}  // namespace
