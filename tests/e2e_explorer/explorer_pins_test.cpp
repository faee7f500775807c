// The Explorer's main screens and struct file after a fixed setup, pinned: however the app is put
// together, its views keep their pixels and its file keeps its bytes.
#include <gtest/gtest.h>

#include "apps/explorer/explorer_app.h"
#include "tests/support/app_pins.h"
#include "tests/support/host_clock.h"

// The test world's Qt headers come after the firmware's, whose names their keyword macros clash with.
#include "tests/apps/stored_pins.h"

namespace {

TEST(ExplorerPins, TheViewsKeepTheirPixels) {
  CFixedHostClock clock(2026, 1, 2, 10, 30, 0);
  CCalcFolder folder;
  CCalcHarness h;
  const apppins::TPins pins = apppins::PinApp(h, folder, 19, {L"Method:=2"});
  EXPECT_EQ(pins.symb, 5302236060984883714u) << "the Symbolic view (the family chooser)";
  EXPECT_EQ(pins.plot, 14290086487476637393u) << "the Plot view";
  EXPECT_EQ(pins.num, 1532888460873942586u) << "the Numeric view";
}

class ExplorerStoredPin : public StoredFormPin {
 protected:
  void SetUp() override {
    StoredFormPin::SetUp();
    ExplorerAppInstall();
  }
};

TEST_F(ExplorerStoredPin, StructFileKeepsItsBytes) {
  EXPECT_EQ(FileDigest(19, {{L"Method", L"2"}}), 8619679046550232604u);
}

}  // namespace
