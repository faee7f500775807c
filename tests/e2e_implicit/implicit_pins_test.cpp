// The Implicit app's Symbolic, Plot and Numeric screens after a fixed setup, pinned: however the
// app is put together, its views keep their pixels.
#include <gtest/gtest.h>

#include "tests/support/app_pins.h"
#include "tests/support/host_clock.h"

namespace {

TEST(ImplicitPins, TheThreeViewsKeepTheirPixels) {
  CFixedHostClock clock(2026, 1, 2, 10, 30, 0);
  CCalcFolder folder;
  CCalcHarness h;
  const apppins::TPins pins = apppins::PinApp(h, folder, 17,
                                              {L"Xmin:=-3.19", L"Xmax:=3.19", L"Ymin:=-2.19", L"Ymax:=2.19",
                                               L"V1:=\"X^2+Y^2<4\"", L"CHECK(1)", L"V2:=\"Y=X^2-1\"", L"CHECK(2)"});
  EXPECT_NE(pins.file, 0u) << "the struct file is written";
  EXPECT_EQ(pins.symb, 9192061180272067059u) << "the Symbolic view";
  EXPECT_EQ(pins.plot, 10381867527998671386u) << "the Plot view";
  EXPECT_EQ(pins.num, 264904461715059609u) << "the Numeric view";
}

}  // namespace
