// The Geometry app's struct file pinned: a fresh app as it is made writes the same bytes, however the app is put
// together.
#include "apps/geometry/geometry_app.h"
#include "tests/apps/stored_pins.h"

namespace {

class GeometryStoredPin : public StoredFormPin {
 protected:
  void SetUp() override {
    StoredFormPin::SetUp();
    GeometryAppInstall();
  }
};

TEST_F(GeometryStoredPin, AStructFileKeepsItsBytes) { EXPECT_EQ(FileDigest(15, {}), 382049456204257863u); }

}  // namespace
