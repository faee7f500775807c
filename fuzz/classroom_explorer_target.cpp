// The classroom explorers' stored records from outside: the "TApp" record of a quadratic, a linear or
// a trigonometric explorer with its data block, of any size and version, as app files and the link hand them over.
// Every field of a loaded record lies within the range the windows' integer arithmetic relies on.
#include <cstdlib>
#include <initializer_list>

#include "apps/explorers/linear/lin_app.h"
#include "apps/explorers/quadratic/quad_app.h"
#include "apps/explorers/trig/trig_app.h"
#include "fuzz/support/app_struct.h"

namespace {

bool Within(int64_t v, int64_t low, int64_t high) { return v >= low && v <= high; }
bool Flag(uint8_t v) { return v <= 1; }
bool State(int32_t test) { return test >= 0 && ((test & 3) != 2) && ((test & 0xFC) == 0); }

void CheckQuad(const void *data) {
  const auto &r = *static_cast<const quadexpapp::TQuadExplorer *>(data);
  for (const int32_t *v : {r.a, r.testa}) {
    if (quadexpapp::AValues[quadexpapp::LadderIndex(v[0])] != v[0]) abort();
    if (!Within(v[1], -quadexpapp::HLimit, quadexpapp::HLimit) ||
        !Within(v[2], -quadexpapp::VLimit, quadexpapp::VLimit))
      abort();
  }
  if (!Within(r.level, 0, 3) || !Within(r.increment, 0, 2) || !State(r.test)) abort();
  for (uint8_t b : r.blink)
    if (!Flag(b)) abort();
}

void CheckLinear(const void *data) {
  const auto &r = *static_cast<const linexpapp::TLinExplorer *>(data);
  for (const int32_t *v : {r.a, r.testa}) {
    bool onTable = false;
    for (int8_t s : linexpapp::Slopes) onTable = onTable || s == v[0];
    if (!onTable || !Within(v[1], -linexpapp::BLimit, linexpapp::BLimit)) abort();
  }
  if (!Within(r.level, 0, 1) || !Within(r.increment, 0, 2) || !State(r.test) || !Flag(r.graph) || !Flag(r.ismodified))
    abort();
}

void CheckTrig(const void *data) {
  const auto &r = *static_cast<const trigex::TTrigExplorer *>(data);
  for (const int32_t *v : {r.a, r.testa})
    if (!Within(v[0], -trigex::ALimit, trigex::ALimit) || !Within(v[1], trigex::BLow, trigex::BHigh) ||
        !Within(v[2], -trigex::CLimit, trigex::CLimit) || !Within(v[3], -trigex::DLimit, trigex::DLimit))
      abort();
  if (!Within(r.level, 0, 4) || !Within(r.increment, 0, 2) || r.test < 0 || (r.test & 3) == 2 ||
      !Flag(uint8_t(r.checkAllowed)))
    abort();
  for (uint8_t b : r.sincos)
    if (!Flag(b)) abort();
  // The wave over the whole window with the loaded values stays within the quarter-wave table.
  for (long x = -1; x < 320; ++x) trigex::WaveOffset(x, r.a[0], r.a[1], r.a[2], r.a[3], r.sincos[0] != 0);
}

struct TExplorerRow {
  const TApp *app;
  void (*check)(const void *data);
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const bool installed =
      (quadexpapp::QuadExplorerInstall(), linexpapp::LinExplorerInstall(), trigex::TrigExplorerInstall(), true);
  (void)installed;
  static const TExplorerRow Rows[] = {
      {&quadexpapp::AppQuadExplorer, CheckQuad},
      {&linexpapp::AppLinExplorer, CheckLinear},
      {&trigex::AppTrigExplorer, CheckTrig},
  };
  if (size < 1) return 0;
  const TExplorerRow &row = Rows[data[0] % (sizeof Rows / sizeof Rows[0])];
  TApp record = fuzz::LoadAppStruct(*row.app, data + 1, size - 1);
  if (record.data != nullptr) {
    row.check(record.data);
    free(record.data);
  }
  return 0;
}
