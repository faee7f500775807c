// The stored data of a graphing app of the kit from outside, for the fuzz targets of the apps: the
// first byte chooses the struct record of the app (the "TApp" record with its data block) or the
// older layout (the second byte is the record tag, the app's raw tag giving a raw image, then
// blocks of a 32-bit size: the data record, the formula images, the numeric view's own data).
// Loaded data is checked by the target's check (told whether the struct record gave it), has every
// formula text printed and is freed as the app frees it.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "kit/core/app_record.h"
#include "fuzz/support/app_struct.h"
#include "fuzz/support/fuzz_support.h"
#include "objects/persist/persist.h"

namespace fuzz {

// The check of a target that checks nothing past the printing.
struct TNoGraphingCheck {
  template <class TData>
  void operator()(const TData &, bool) const {}
};

template <class TData, class Check = TNoGraphingCheck>
void ExerciseGraphing(TApp &record, bool fromStruct = false, const Check &check = {}) {
  auto *d = static_cast<TData *>(record.data);
  if (d == nullptr) return;
  check(*d, fromStruct);
  using THome = typename TData::THomeType;
  for (long g = 0; g < THome::Groups; ++g)
    for (long b = 0; b < THome::Formulas; ++b) {
      d->symb.FormulaText(g, b, false);
      d->symb.FormulaText(g, b, true);
    }
  d->symb.FreeFormulas();
  free(d->numb.table.data);
  free(record.data);
  record.data = nullptr;
}

template <class TData, class Check>
void GraphingStructRecord(const uint8_t *data, size_t size, const Check &check) {
  TApp record = LoadAppStruct(TData::AppType(), data, size);
  ExerciseGraphing<TData>(record, true, check);
}

template <class TData, class Check>
void GraphingOlderLayout(const uint8_t *data, size_t size, const Check &check) {
  if (size < 1) return;
  TApp record = TData::AppType();
  record.data = nullptr;
  const int32_t tag = data[0];
  ForEachSizedBlock(data + 1, size - 1, TData::Kit::ListBlock + 2, [&](long index, const uint8_t *block, long n) {
    return TData::Load(index, block, n, &record, tag);
  });
  ExerciseGraphing<TData>(record, false, check);
}

template <class TData, class Check = TNoGraphingCheck>
int GraphingInput(const uint8_t *data, size_t size, const Check &check = {}) {
  if (size < 1) return 0;
  if (data[0] % 2 == 0)
    GraphingStructRecord<TData>(data + 1, size - 1, check);
  else
    GraphingOlderLayout<TData>(data + 1, size - 1, check);
  return 0;
}

}  // namespace fuzz
