// The one-variable statistics app's data from outside. The first byte chooses the reader: even the
// struct record of the app (the "TApp" record with its data block), odd the older layout (the
// second byte is the version, 47 a raw image, then blocks of a 32-bit size: the data record, the
// ten formula images, the fixed columns and the further columns). Loaded data has every formula
// and column name printed and the limits checked, and is freed as the app frees it.
#include <cstdlib>
#include <cwchar>

#include "apps/framework/app_record.h"
#include "apps/statistics/stat1_app.h"
#include "fuzz/support/fuzz_support.h"
#include "objects/persist/persist.h"

namespace {

void Exercise(TApp &record) {
  auto *d = static_cast<TStat1Data *>(record.data);
  if (d == nullptr) return;
  for (long g = 0; g < Stats1VarConstantsAndTypes::NbAnalyses; ++g) {
    d->symb.FormulaText(g, 0, true);
    d->symb.FormulaText(g, 1, false);
    if (d->plot.fit[g]._fitType >= Stats1VarConstantsAndTypes::NbPlotTypes || d->plot.fit[g]._fitSubType >= 2) abort();
  }
  for (long c = 0; c < d->numb.dat.ColumnCount(); ++c) {
    const TStatColumn *column = d->numb.dat.Column(c);
    if (column->count > StatMaxRows) abort();
    wcslen(d->numb.dat.ColumnName(c));
  }
  d->symb.FreeFormulas();
  d->InitPointers();
  d->numb.dat.Clear();
  free(record.data);
  record.data = nullptr;
}

void StructRecord(const uint8_t *data, size_t size) {
  TApp record = AppStatistics1Var;
  record.data = nullptr;
  void *object = &record;
  CPersistenceMemoryStream stream(data, long(size));
  // A record refused part way keeps what it read: it is finished like a whole one.
  LoadStruct(stream, AppRecordType(AppStatistics1Var.base, false), object, nullptr);
  if (record.data != nullptr) {
    TPersistedTypeBase::TPointerSizePair pair = {record.data, long(sizeof(TStat1Data))};
    TStat1Data::persisted_type->loadCB(TPersistedTypeBase::TLStage(5), pair, nullptr, nullptr, 0, nullptr);
  }
  Exercise(record);
}

void OlderLayout(const uint8_t *data, size_t size) {
  if (size < 1) return;
  TApp record = AppStatistics1Var;
  record.data = nullptr;
  const int32_t version = data[0];
  fuzz::ForEachSizedBlock(data + 1, size - 1, 41, [&](long part, const uint8_t *block, long n) {
    return TStat1Data::Load(part, block, n, &record, version);
  });
  Exercise(record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const bool installed = (Statistics1VarAppInstall(), true);
  (void)installed;
  if (size < 1) return 0;
  if (data[0] % 2 == 0)
    StructRecord(data + 1, size - 1);
  else
    OlderLayout(data + 1, size - 1);
  return 0;
}
