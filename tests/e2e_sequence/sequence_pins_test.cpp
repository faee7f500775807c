// The Sequence app's Symbolic, Plot and Numeric screens after a fixed setup, pinned: however the
// app is put together, its views keep their pixels.
#include <gtest/gtest.h>

#include "tests/support/app_pins.h"
#include "tests/support/host_clock.h"

namespace {

TEST(SequencePins, TheThreeViewsKeepTheirPixels) {
  CFixedHostClock clock(2026, 1, 2, 10, 30, 0);
  CCalcFolder folder;
  CCalcHarness h;
  const apppins::TPins pins = apppins::PinApp(
      h, folder, 7, {L"U1:={\"U1(N-1)*2\",1}", L"U2:={\"U2(N-1)+U2(N-2)\",1,1}", L"U3:={\"N^2\"}", L"Nmax:=12"});
  EXPECT_NE(pins.file, 0u) << "the struct file is written";
  EXPECT_EQ(pins.symb, 10048722814408251994u) << "the Symbolic view";
  EXPECT_EQ(pins.plot, 1038244155711080350u) << "the Plot view";
  EXPECT_EQ(pins.num, 13538369290951542507u) << "the Numeric view";
}

}  // namespace
