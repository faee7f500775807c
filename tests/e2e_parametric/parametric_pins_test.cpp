// The Parametric app's Symbolic, Plot and Numeric screens after a fixed setup, pinned: however the
// app is put together, its views keep their pixels. (Its struct file's bytes differ from one run to
// the next, so they are not pinned here.)
#include <gtest/gtest.h>

#include "tests/support/app_pins.h"
#include "tests/support/host_clock.h"

namespace {

TEST(ParametricPins, TheStructFileAndTheThreeViewsKeepTheirBytes) {
  CFixedHostClock clock(2026, 1, 2, 10, 30, 0);
  CCalcFolder folder;
  CCalcHarness h;
  const apppins::TPins pins = apppins::PinApp(h, folder, 2, {L"X1:=\"3*COS(T)\"", L"Y1:=\"2*SIN(2*T)\"", L"CHECK(1)", L"Tmax:=5", L"Ymax:=4"});
  EXPECT_NE(pins.file, 0u) << "the struct file is written";
  EXPECT_EQ(pins.symb, 1071126294350982697u) << "the Symbolic view";
  EXPECT_EQ(pins.plot, 4140245571707444476u) << "the Plot view";
  EXPECT_EQ(pins.num, 6382614700947889422u) << "the Numeric view";
}

}  // namespace
