// The statistics apps' data from outside. The first byte chooses the app and the reader: 0 and 1
// the one-variable app, 2 and 3 the two-variable app; even the struct record of the app (the
// "TApp" record with its data block), odd the older layout (the second byte is the version, 47
// and 45 raw images, then blocks of a 32-bit size: the data record, the formula images, the fixed
// columns and the further columns). Loaded data has every formula and column name printed and the
// limits checked, and is freed as the app frees it.
#include <cstdlib>
#include <cwchar>

#include "apps/statistics/stat1_app.h"
#include "apps/statistics/stat2_app.h"
#include "decimal/packed.h"
#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/app_struct.h"

namespace {

void CheckColumns(TStatDat &set) {
  for (long c = 0; c < set.ColumnCount(); ++c) {
    const TStatColumn *column = set.Column(c);
    if (column->count > StatMaxRows) abort();
    // The readers take only packed reals.
    for (int64_t k = 0; k < column->count; ++k)
      if (!fPackedIsWellFormed(column->nums[k])) abort();
    wcslen(set.ColumnName(c));
  }
}

void Exercise(TStat1Data *d) {
  for (long g = 0; g < Stats1VarConstantsAndTypes::NbAnalyses; ++g) {
    d->symb.FormulaText(g, 0, true);
    d->symb.FormulaText(g, 1, false);
    if (d->plot.fit[g]._fitType >= PlotKindCount || d->plot.fit[g]._fitSubType >= PlotOptionCount) abort();
  }
  CheckColumns(d->numb.dat);
}

void Exercise(TStat2Data *d) {
  using CAT = Stats2VarConstantsAndTypes;
  for (long g = 0; g < CAT::NbAnalyses; ++g) {
    for (long k = 0; k < 4; ++k) d->symb.FormulaText(g, k, k % 2 == 0);
    if (d->plot.fit[g]._fitType >= CAT::NbFitTypes) abort();
    if (d->symb.group[g].extra.markType >= uint32_t(CAT::NbMarkTypes)) abort();
    if (d->plot.fit[g].count != 0 || d->plot.fit[g].own[0] != nullptr) abort();
  }
  CheckColumns(d->numb.dat);
}

template <class TData>
void Finish(TApp &record) {
  auto *d = static_cast<TData *>(record.data);
  if (d == nullptr) return;
  Exercise(d);
  d->symb.FreeFormulas();
  d->InitPointers();
  d->numb.dat.Clear();
  free(record.data);
  record.data = nullptr;
}

template <class TData>
void StructRecord(const TApp &type, const uint8_t *data, size_t size) {
  TApp record = fuzz::LoadAppStruct(type, data, size);
  Finish<TData>(record);
}

template <class TData>
void OlderLayout(const TApp &type, long blocks, const uint8_t *data, size_t size) {
  if (size < 1) return;
  TApp record = type;
  record.data = nullptr;
  const int32_t version = data[0];
  fuzz::ForEachSizedBlock(data + 1, size - 1, blocks, [&](long part, const uint8_t *block, long n) {
    return TData::Load(part, block, n, &record, version);
  });
  fuzz::FinishAppRecord(record);
  Finish<TData>(record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const bool installed = (Statistics1VarAppInstall(), Statistics2VarAppInstall(), true);
  (void)installed;
  if (size < 1) return 0;
  switch (data[0] % 4) {
    case 0:
      StructRecord<TStat1Data>(AppStatistics1Var, data + 1, size - 1);
      break;
    case 1:
      OlderLayout<TStat1Data>(AppStatistics1Var, 41, data + 1, size - 1);
      break;
    case 2:
      StructRecord<TStat2Data>(AppStatistics2Var, data + 1, size - 1);
      break;
    default:
      OlderLayout<TStat2Data>(AppStatistics2Var, 51, data + 1, size - 1);
      break;
  }
  return 0;
}
