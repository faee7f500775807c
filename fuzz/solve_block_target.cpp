// The Solve app's data from outside. The first byte chooses the reader: 0 the struct record of the
// app (the "TApp" record with its data block), 1 the older layout (the second byte is the record
// tag, 32 a raw image, then blocks of a 32-bit size: the data record, the ten equation images, the
// unknown marks packed and raw). Loaded data has every equation printed, checked and unchecked
// (which picks the current variable), and is freed as the app frees it.
#include <cstdlib>
#include <cwchar>

#include "apps/solve/solve_app.h"
#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/app_struct.h"

namespace {

void Exercise(TApp &record) {
  auto *d = static_cast<TSolveData *>(record.data);
  if (d == nullptr) return;
  if (wcsnlen(d->plot.cCurrVar, SolveConstantsAndTypes::Plot::NameRoom) == SolveConstantsAndTypes::Plot::NameRoom)
    abort();
  for (long g = 0; g < TFormulaHome::Groups; ++g) {
    d->symb.FormulaText(g, 0, false);
    d->symb.FormulaText(g, 0, true);
    if (d->CheckGroup(g)) d->UncheckGroup(g);
  }
  d->symb.FreeFormulas();
  d->numb.Clear();
  free(record.data);
  record.data = nullptr;
}

void StructRecord(const uint8_t *data, size_t size) {
  TApp record = fuzz::LoadAppStruct(AppSolve, data, size);
  Exercise(record);
}

void OlderLayout(const uint8_t *data, size_t size) {
  if (size < 1) return;
  TApp record = AppSolve;
  record.data = nullptr;
  const int32_t tag = data[0];
  fuzz::ForEachSizedBlock(data + 1, size - 1, 14, [&](long index, const uint8_t *block, long n) {
    return TSolveData::Load(index, block, n, &record, tag);
  });
  fuzz::FinishAppRecord(record);
  Exercise(record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const bool installed = (SolveAppInstall(), true);
  (void)installed;
  if (size < 1) return 0;
  if (data[0] % 2 == 0)
    StructRecord(data + 1, size - 1);
  else
    OlderLayout(data + 1, size - 1);
  return 0;
}
