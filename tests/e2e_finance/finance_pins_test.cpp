// The Finance app's main screens and struct file after a fixed setup, pinned: however the app is
// put together, its worksheets keep their pixels and its file keeps its bytes.
#include <gtest/gtest.h>

#include "apps/finance/finance_app.h"
#include "tests/support/app_pins.h"
#include "tests/support/host_clock.h"

// The test world's Qt headers come after the firmware's, whose names their keyword macros clash with.
#include "tests/apps/stored_pins.h"

namespace {

TEST(FinancePins, TheWorksheetsKeepTheirPixels) {
  CFixedHostClock clock(2026, 1, 2, 10, 30, 0);
  CCalcFolder folder;
  CCalcHarness h;
  const apppins::TPins pins = apppins::PinApp(h, folder, 8, {L"NbPmt:=12", L"IPYR:=5", L"PV:=-1000"});
  EXPECT_EQ(pins.symb, 1498821167703357200u) << "the Symbolic view (the worksheet chooser)";
  EXPECT_EQ(pins.plot, 17905226335540425841u) << "the Plot view";
  EXPECT_EQ(pins.num, 17650810315436842632u) << "the Numeric view (the time value of money worksheet)";
}

class FinanceStoredPin : public StoredFormPin {
 protected:
  void SetUp() override {
    StoredFormPin::SetUp();
    FinanceAppInstall();
  }
};

TEST_F(FinanceStoredPin, StructFileKeepsItsBytes) {
  EXPECT_EQ(FileDigest(8, {{L"NbPmt", L"12"}, {L"IPYR", L"5"}, {L"PV", L"-1000"}, {L"Date360", L"1"}}),
            6331415302647694978u);
}

}  // namespace
