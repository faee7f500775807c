// The Data Streamer app's struct file pinned: a fresh app as it is made writes the same bytes, however the app is put
// together.
#include "apps/streamer/streamer_app.h"
#include "tests/apps/stored_pins.h"

namespace {

class StreamerStoredPin : public StoredFormPin {
 protected:
  void SetUp() override {
    StoredFormPin::SetUp();
    DataStreamerAppInstall();
  }
};

TEST_F(StreamerStoredPin, AStructFileKeepsItsBytes) { EXPECT_EQ(FileDigest(14, {}), 13075996509003574495u); }

}  // namespace
