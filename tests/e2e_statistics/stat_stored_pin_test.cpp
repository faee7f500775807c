// The statistics apps' struct files pinned: a fresh app with a fixed setup writes the same
// bytes, however the app is put together.
#include "apps/statistics/stat1_app.h"
#include "apps/statistics/stat2_app.h"
#include "tests/apps/stored_pins.h"

namespace {

class StatisticsStoredPin : public StoredFormPin {
 protected:
  void SetUp() override {
    StoredFormPin::SetUp();
    Statistics1VarAppInstall();
    Statistics2VarAppInstall();
  }
};

TEST_F(StatisticsStoredPin, TheStructFilesKeepTheirBytes) {
  EXPECT_EQ(FileDigest(2, {{L"D1", L"{1,2,3}"}}), 7730360244214795343u) << "one variable";
  EXPECT_EQ(FileDigest(3, {{L"C1", L"{1,2}"}, {L"C2", L"{3,4}"}}), 163048910067647946u) << "two variables";
}

}  // namespace
