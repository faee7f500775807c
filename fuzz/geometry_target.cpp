// The Geometry app's data from outside. The first byte chooses the reader: 1 the older layout
// (blocks of a 32-bit size: the header, the instruction records, the Num records), 2 the struct
// record "TGeometry" as an app file holds it (definitions as CAS text). The loaded
// construction, left unevaluated by the load, is evaluated, its names looked up and its instructions' animation
// parameters read, and every name must be terminated within its room.
#include <cstdint>
#include <cstdlib>
#include <cwchar>

#include "apps/geometry/geometry_data.h"
#include "apps/geometry/geometry_persist.h"
#include "cas/app_cas.h"
#include "fuzz/support/fuzz_support.h"

namespace {

void Exercise(TGeometry &app) {
  // The construction is evaluated as opening the app evaluates it.
  app.instructionChanged(0, false, false);
  for (long i = 0; i < app.Count(); ++i) {
    TGeometry::CGeoData *g = app.GeoData[i];
    if (wcsnlen(g->name, GeoNameLength + 1) > GeoNameLength) abort();
    if (app.GetVar(g->name, false) == nullptr) abort();
    g->AnimationPos();
  }
  for (long i = 0; i < app.NumCount(); ++i)
    if (wcsnlen(app.NumData[i]->name, GeoNameLength + 1) > GeoNameLength) abort();
  app.Reset();
}

void OlderLayout(const uint8_t *data, size_t size) {
  TOwnedGeometry app;
  fuzz::ForEachSizedBlock(data, size, 5,
                          [&](long stage, const uint8_t *block, long n) { return app.LoadStage(stage, block, n); });
  // Nothing is evaluated while the file loads.
  for (long i = 0; i < app.Count(); ++i)
    if (!CasIsUndefined(app.GeoData[i]->value.get())) fuzz::Fail("an instruction evaluated while loading");
  Exercise(app);
}

void StructRecord(const uint8_t *data, size_t size) {
  CPersistenceMemoryStream in(data, long(size));
  void *object = nullptr;
  LoadStruct(in, GeometryPersistedType, object, nullptr);
  if (object == nullptr) return;
  auto *app = static_cast<TGeometry *>(object);
  Exercise(*app);
  free(app);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1) return 0;
  if (data[0] == 1) OlderLayout(data + 1, size - 1);
  if (data[0] == 2) StructRecord(data + 1, size - 1);
  return 0;
}
