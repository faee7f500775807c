// The one- and two-variable statistics apps' Symbolic, Plot and Numeric screens after a fixed
// setup, pinned: however the apps are put together, their views keep their pixels.
#include <gtest/gtest.h>

#include "tests/support/app_pins.h"
#include "tests/support/host_clock.h"

namespace {

TEST(StatisticsPins, TheOneVariableViewsKeepTheirPixels) {
  CFixedHostClock clock(2026, 1, 2, 10, 30, 0);
  CCalcFolder folder;
  CCalcHarness h;
  const apppins::TPins pins =
      apppins::PinApp(h, folder, 2, {L"D1:={1,2,2,3,5,8}", L"D2:={1,1,2,1,1,3}", L"SetSample(H2,D2)", L"CHECK(2)"});
  EXPECT_NE(pins.file, 0u) << "the struct file is written";
  EXPECT_EQ(pins.symb, 8876869776245586267u) << "the Symbolic view";
  EXPECT_EQ(pins.plot, 16895636730626119713u) << "the Plot view";
  EXPECT_EQ(pins.num, 16615513758861483936u) << "the Numeric view";
}

TEST(StatisticsPins, TheTwoVariableViewsKeepTheirPixels) {
  CFixedHostClock clock(2026, 1, 2, 10, 30, 0);
  CCalcFolder folder;
  CCalcHarness h;
  const apppins::TPins pins = apppins::PinApp(h, folder, 3, {L"C1:={1,2,3,4,5}", L"C2:={2,3,5,4,6}"});
  EXPECT_NE(pins.file, 0u) << "the struct file is written";
  EXPECT_EQ(pins.symb, 16890044062869462278u) << "the Symbolic view";
  EXPECT_EQ(pins.plot, 875933932076684439u) << "the Plot view";
  EXPECT_EQ(pins.num, 8328682539901808923u) << "the Numeric view";
}

}  // namespace
