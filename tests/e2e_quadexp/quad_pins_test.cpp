// The explorer's Plot screen, the screen after its first soft key and its struct file pinned:
// however the app is put together, they keep their pixels and bytes.
#include <gtest/gtest.h>

#include "tests/support/explorer_pins.h"
#include "tests/support/host_clock.h"

namespace {

TEST(ExplorerPins, ThePlotScreenAndTheStructFileKeepTheirDigests) {
  CFixedHostClock clock(2026, 1, 2, 10, 30, 0);
  CCalcFolder folder;
  CCalcHarness h([](CCalc &) { explorersession::WriteUserApp(12, L"Parabolas"); });
  const apppins::TExplorerPins pins = apppins::PinExplorer(h, folder, L"Parabolas", 0);
  EXPECT_EQ(pins.plot, 16320530738222411204u) << "the Plot view";
  EXPECT_EQ(pins.keyed, 16357996269038985763u) << "after the first soft key";
  EXPECT_EQ(pins.file, 8833273453742550483u) << "the struct file";
}

}  // namespace
