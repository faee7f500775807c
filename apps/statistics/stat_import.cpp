#include "apps/statistics/stat_import.h"

#include "decimal/packed.h"
#include "numlib/stats_descriptive.h"

namespace StatImport {

namespace {

// Row index of the column that the record's index names, unpacked into its scratch.
const zqreal *ColumnValue(const void *temp, const void *data, unsigned, unsigned index) {
  auto *t = static_cast<TTempStat *>(const_cast<void *>(temp));
  const TStatColumn *c = static_cast<const TStatDat *>(data)->Column(long(t->index));
  fUnpack(c != nullptr && index < c->count ? c->nums[index] : 0, &t->x);
  t->y = t->x;
  return &t->x;
}

}  // namespace

long Length(const TStatDat *set, long column) {
  const TStatColumn *c = set != nullptr ? set->Column(column) : nullptr;
  return c != nullptr ? long(c->count) : 0;
}

long ColCount(const TStatDat *set) { return set != nullptr ? set->ColumnCount() : 0; }

long MaxLen(const TStatDat *set) { return set != nullptr ? long(set->LongestCount()) : 0; }

const wchar_t *ColName(const TStatDat *set, long column) { return set != nullptr ? set->ColumnName(column) : L""; }

Errors ImportStat(const TStatDat *set, TTempStat &temp, zqreal *mean, zqreal *sampleDev, zqreal *n) {
  if (set == nullptr) return ERInvalidInput;
  const long count = Length(set, long(temp.index));
  if (count == 0) return ERInsufisantData;
  return sMean(&temp, set, unsigned(count), ColumnValue, nullptr, SModeX, nullptr, nullptr, mean, sampleDev, nullptr,
               nullptr, nullptr, nullptr, nullptr, n);
}

}  // namespace StatImport
