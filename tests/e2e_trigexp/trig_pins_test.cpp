// The explorer's Plot screen, the screen after its first soft key and its struct file pinned:
// however the app is put together, they keep their pixels and bytes.
#include <gtest/gtest.h>

#include "tests/support/explorer_pins.h"
#include "tests/support/host_clock.h"

namespace {

TEST(ExplorerPins, ThePlotScreenAndTheStructFileKeepTheirDigests) {
  CFixedHostClock clock(2026, 1, 2, 10, 30, 0);
  CCalcFolder folder;
  CCalcHarness h([](CCalc &) { explorersession::WriteUserApp(13, L"Waves"); });
  const apppins::TExplorerPins pins = apppins::PinExplorer(h, folder, L"Waves", 0);
  EXPECT_EQ(pins.plot, 13216382985155632962u) << "the Plot view";
  EXPECT_EQ(pins.keyed, 12118477331438675331u) << "after the first soft key";
  EXPECT_EQ(pins.file, 522824523360932061u) << "the struct file";
}

}  // namespace
