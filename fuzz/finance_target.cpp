// The Finance app's stored data from outside: the first byte chooses its struct record (the "TApp"
// record with its data block) or the older layout (the record's format byte, then blocks of a
// 32-bit size: block 0 the window and the formula group, a raw image for format 14, block 1 the
// formula's image). Loaded data has its formula text printed, every flow of the list read and is
// freed as the app frees it.
#include <cstdlib>

#include "apps/finance/finance_app.h"
#include "decimal/packed.h"
#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/app_struct.h"

namespace {

void Exercise(TApp &record) {
  auto *d = static_cast<TFinanceData *>(record.data);
  if (d == nullptr) return;
  d->symb.FormulaText(0, 0, false);
  d->symb.FormulaText(0, 0, true);
  const TFinanceData::TNumb::TCashFlow &cf = d->numb.CashFlow;
  zqreal sum = ZQ_0;
  for (long k = 0; k < 2 * cf.FlowCount(); ++k) {
    zqreal v;
    fUnpack(cf.flows[k], &v);
    fadd(&sum, &v, &sum);
  }
  d->Free();
  free(record.data);
  record.data = nullptr;
}

void StructRecord(const uint8_t *data, size_t size) {
  TApp record = fuzz::LoadAppStruct(AppFinance, data, size);
  Exercise(record);
}

void OlderLayout(const uint8_t *data, size_t size) {
  if (size < 1) return;
  TApp record = AppFinance;
  record.data = nullptr;
  const int32_t format = data[0];
  fuzz::ForEachSizedBlock(data + 1, size - 1, 3, [&](long index, const uint8_t *block, long n) {
    return TFinanceData::Kit::Load(index, block, n, &record, format);
  });
  fuzz::FinishAppRecord(record);
  Exercise(record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const bool installed = (FinanceAppInstall(), true);
  (void)installed;
  if (size < 1) return 0;
  if (data[0] % 2 == 0)
    StructRecord(data + 1, size - 1);
  else
    OlderLayout(data + 1, size - 1);
  return 0;
}
