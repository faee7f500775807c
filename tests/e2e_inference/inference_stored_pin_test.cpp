// The Inference app's struct file pinned: a fresh app with a fixed setup writes the same bytes,
// however the app is put together.
#include "apps/inference/inference_app.h"
#include "tests/apps/stored_pins.h"

namespace {

class InferenceStoredPin : public StoredFormPin {
 protected:
  void SetUp() override {
    StoredFormPin::SetUp();
    InferenceAppInstall();
  }
};

TEST_F(InferenceStoredPin, TheStructFileKeepsItsBytes) { EXPECT_EQ(FileDigest(4, {}), 3881341826237742524u); }

}  // namespace
