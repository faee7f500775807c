// The 3D app's struct file pinned: a fresh app with a fixed setup writes the same bytes, however the app is put
// together.
#include "apps/threed/app/threed_app.h"
#include "tests/apps/stored_pins.h"

namespace {

class ThreeDStoredPin : public StoredFormPin {
 protected:
  void SetUp() override {
    StoredFormPin::SetUp();
    ThreeDAppInstall();
  }
};

TEST_F(ThreeDStoredPin, AStructFileKeepsItsBytes) {
  EXPECT_EQ(FileDigest(18, {{L"FZ1", L"\"X*Y/4\""}}), 9523622326663268514u);
}

}  // namespace
