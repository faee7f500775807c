// The quadratic explorer's record as app files carry it: the struct record round trip, every field
// brought into its range on load, another version taken as the defaults, and the record kept by
// the app across leaving it.
#include <cstdlib>
#include <cstring>

#include "kit/core/app_record.h"
#include "objects/persist/persist.h"
#include "tests/e2e_quadexp/quad_session.h"

namespace {

using namespace quadsession;

// Writes the app header with the block and reads it back into a fresh header.
TQuadExplorer RoundTrip(const TQuadExplorer &block) {
  return explorersession::RoundTrip(quadexpapp::AppQuadExplorer, block);
}

TEST(QuadRecord, RoundTripsAndIsBroughtIntoRange) {
  quadexpapp::QuadExplorerInstall();
  const TPersistedTypeBase *type = quadexpapp::QuadRecordType();
  EXPECT_EQ(type->typeId, 0x1204u);
  EXPECT_EQ(type->version, 0x000B000Bu);
  EXPECT_STREQ(type->name, L"TQuadExplorer");
  const TQuadExplorer sound = {{-20, 35, -65}, 1, 2 * 256 + 1, {5, -40, 70}, 2, {1, 0, 0, 1}};
  const TQuadExplorer back = RoundTrip(sound);
  EXPECT_EQ(memcmp(&back, &sound, sizeof sound), 0);

  const TQuadExplorer wild = {{7, 900, -71}, 9, 2, {-400, -51, 5000}, 7, {5, 0, 200, 1}};
  const TQuadExplorer fixed = RoundTrip(wild);
  EXPECT_EQ(fixed.a[0], 10) << "a goes onto its table";
  EXPECT_EQ(fixed.a[1], 50);
  EXPECT_EQ(fixed.a[2], -70);
  EXPECT_EQ(fixed.level, 3);
  EXPECT_EQ(fixed.test, 1);
  EXPECT_EQ(fixed.testa[0], -50);
  EXPECT_EQ(fixed.testa[1], -50);
  EXPECT_EQ(fixed.testa[2], 70);
  EXPECT_EQ(fixed.increment, 0);
  EXPECT_EQ(fixed.blink[0], 1);
  EXPECT_EQ(fixed.blink[2], 1);
}

TEST_F(QuadExplorer, AnotherVersionTakesTheDefaultsAndTheRecordOutlivesTheView) {
  Set(-20, 10, 0);
  Key(K_Home);
  Open();
  EXPECT_EQ(Record().a[0], -20);
  h.RunOnCalc([](CCalc &) { FindApp(AppName)->record.version = 3; });
  EXPECT_EQ(Record().a[0], 10);
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(FindApp(AppName)->record.version, 11); });
}

}  // namespace
