// The Spreadsheet app's struct file pinned: a fresh app as it is made writes the same bytes, however the app is put
// together.
#include "apps/spreadsheet/sheet_app.h"
#include "tests/apps/stored_pins.h"

namespace {

class SheetStoredPin : public StoredFormPin {
 protected:
  void SetUp() override {
    StoredFormPin::SetUp();
    spreadsheet::SpreadsheetAppInstall();
  }
};

TEST_F(SheetStoredPin, AStructFileKeepsItsBytes) { EXPECT_EQ(FileDigest(16, {}), 7063473368184150954u); }

}  // namespace
