// The Solve app's struct file pinned: a fresh app with a fixed setup writes the same bytes,
// however the app is put together.
#include "apps/solve/solve_app.h"
#include "tests/apps/stored_pins.h"

namespace {

class SolveStoredPin : public StoredFormPin {
 protected:
  void SetUp() override {
    StoredFormPin::SetUp();
    SolveAppInstall();
  }
};

TEST_F(SolveStoredPin, AStructFileKeepsItsBytes) {
  EXPECT_EQ(FileDigest(1, {{L"E1", L"\"X^2-2=Y\""}}), 2072222775093908271u);
}

}  // namespace
