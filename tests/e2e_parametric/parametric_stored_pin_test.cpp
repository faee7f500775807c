// The Parametric app's struct file pinned: a fresh app with a fixed setup writes the same bytes,
// however the app is put together.
#include "apps/parametric/parametric_app.h"
#include "tests/apps/stored_pins.h"

namespace {

class ParametricStoredPin : public StoredFormPin {
 protected:
  void SetUp() override {
    StoredFormPin::SetUp();
    ParametricAppInstall();
  }
};

TEST_F(ParametricStoredPin, AStructFileKeepsItsBytes) {
  EXPECT_EQ(FileDigest(5, {{L"X1", L"\"3*COS(T)\""}, {L"Y1", L"\"2*SIN(2*T)\""}}), 7070294206281372183u);
}

}  // namespace
