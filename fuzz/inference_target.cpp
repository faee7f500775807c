// The Inference app's data from outside. The first byte chooses the reader: even the struct record
// of the app (the "TApp" record with its data block), odd the older layout (the second byte is the
// version, 16 the raw image, then blocks of a 32-bit size: the data record, the formula image, the
// columns and the three matrix images). Loaded data has its formula and column names printed, its
// limits checked and a real matrix in every slot, and is freed as the app frees it.
#include <cstdlib>
#include <cwchar>

#include "apps/inference/inference_app.h"
#include "decimal/matrix.h"
#include "fuzz/support/fuzz_support.h"
#include "objects/core/object.h"
#include "fuzz/support/app_struct.h"

namespace {

using CAT = InferenceConstantsAndTypes;

void Finish(TApp &record) {
  auto *d = static_cast<TInferData *>(record.data);
  if (d == nullptr) return;
  d->symb.FormulaText(0, 0, true);
  for (long c = 0; c < d->numb.dat.ColumnCount(); ++c) {
    if (d->numb.dat.Column(c)->count > StatMaxRows) abort();
    wcslen(d->numb.dat.ColumnName(c));
  }
  if (d->IsComputed()) abort();
  for (const TZQObj *m : d->numb.mat)
    if (m == nullptr || m->Kind() != ZQObjMatrix || m->Matrix()->IsComplex()) abort();
  d->Free();
  free(record.data);
  record.data = nullptr;
}

void StructRecord(const uint8_t *data, size_t size) {
  TApp record = fuzz::LoadAppStruct(AppInference, data, size);
  Finish(record);
}

void OlderLayout(const uint8_t *data, size_t size) {
  if (size < 1) return;
  TApp record = AppInference;
  record.data = nullptr;
  const int32_t version = data[0];
  fuzz::ForEachSizedBlock(data + 1, size - 1, 40, [&](long part, const uint8_t *block, long n) {
    return TInferData::Load(part, block, n, &record, version);
  });
  fuzz::FinishAppRecord(record);
  Finish(record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const bool installed = (InferenceAppInstall(), true);
  (void)installed;
  if (size < 1) return 0;
  if (data[0] % 2 == 0)
    StructRecord(data + 1, size - 1);
  else
    OlderLayout(data + 1, size - 1);
  return 0;
}
