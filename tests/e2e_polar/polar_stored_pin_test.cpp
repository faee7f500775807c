// The Polar app's struct file pinned: a fresh app with a fixed setup writes the same bytes,
// however the app is put together.
#include "apps/polar/polar_app.h"
#include "tests/apps/stored_pins.h"

namespace {

class PolarStoredPin : public StoredFormPin {
 protected:
  void SetUp() override {
    StoredFormPin::SetUp();
    PolarAppInstall();
  }
};

TEST_F(PolarStoredPin, AStructFileKeepsItsBytes) {
  EXPECT_EQ(FileDigest(6, {{L"R1", L"\"2*SIN(θ)\""}}), 11352787164025541666u);
}

}  // namespace
