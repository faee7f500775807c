// The 3D app's stored data from outside: the struct record of the app (the "TApp" record with its
// data block). Loaded data has every surface's formula printed and the limits the drawing relies
// on checked (grid counts and checker sizes 1 to 100, a box scale from 0.5 to 2, a style up to 3),
// and is freed as the app frees it.
#include <cstdlib>

#include "apps/threed/app/threed_app.h"
#include "fuzz/support/app_struct.h"

namespace {

bool Within(uint32_t v, uint32_t low, uint32_t high) { return v >= low && v <= high; }

void Exercise(TApp &record) {
  auto *d = static_cast<TThreeDData *>(record.data);
  if (d == nullptr) return;
  for (long g = 0; g < 10; ++g) {
    d->symb.FormulaText(g, 0, true);
    d->symb.FormulaText(g, 0, false);
  }
  const auto &p = d->plot;
  if (!Within(p.grid.x, ThreeD::GridMin, ThreeD::GridMax) || !Within(p.grid.y, ThreeD::GridMin, ThreeD::GridMax))
    abort();
  if (!Within(p.coloring.checker.x, ThreeD::CheckerMin, ThreeD::CheckerMax) ||
      !Within(p.coloring.checker.y, ThreeD::CheckerMin, ThreeD::CheckerMax))
    abort();
  if (!ThreeD::fBoxScaleOK(&p.tilt.scale) || p.coloring.style > ThreeD::StyleMax) abort();
  d->symb.FreeFormulas();
  free(d->numb.table.data);
  free(record.data);
  record.data = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const bool installed = (ThreeDAppInstall(), true);
  (void)installed;
  TApp record = fuzz::LoadAppStruct(AppThreeD, data, size);
  Exercise(record);
  return 0;
}
