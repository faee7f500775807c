// The Implicit app's struct file pinned: a fresh app with a fixed setup writes the same bytes,
// however the app is put together.
#include "apps/implicit/implicit_app.h"
#include "tests/apps/stored_pins.h"

namespace {

class ImplicitStoredPin : public StoredFormPin {
 protected:
  void SetUp() override {
    StoredFormPin::SetUp();
    ImplicitAppInstall();
  }
};

TEST_F(ImplicitStoredPin, AStructFileKeepsItsBytes) {
  EXPECT_EQ(FileDigest(17, {{L"V1", L"\"X^2+Y^2<4\""}, {L"V3", L"\"Y=SIN(X)\""}}), 9503196859980082592u);
}

}  // namespace
