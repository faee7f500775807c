// The Sequence app's struct file pinned: a fresh app with a fixed setup writes the same bytes,
// however the app is put together.
#include "apps/sequence/sequence_app.h"
#include "tests/apps/stored_pins.h"

namespace {

class SequenceStoredPin : public StoredFormPin {
 protected:
  void SetUp() override {
    StoredFormPin::SetUp();
    SequenceAppInstall();
  }
};

TEST_F(SequenceStoredPin, AStructFileKeepsItsBytes) {
  EXPECT_EQ(FileDigest(7, {{L"U1", L"\"2*N\""}, {L"U3", L"\"N^2\""}}), 3704028130713359829u);
}

}  // namespace
