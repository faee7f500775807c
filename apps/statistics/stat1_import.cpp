// The one-variable app's columns as other apps import them: counts, names and the mean, sample
// deviation and count of a column. Each acts on the calculator's current app.
#include "apps/framework/app_core.h"
#include "apps/statistics/stat1_app.h"
#include "decimal/packed.h"
#include "numlib/stats_descriptive.h"

namespace {

const TStatDat *CurrentSet() {
  const TStat1Data *d = TStat1Data::Current();
  return d != nullptr ? &d->numb.dat : nullptr;
}

// Row index of the column that the record's index names, unpacked into its scratch.
const zqreal *ColumnValue(const void *temp, const void *data, unsigned, unsigned index) {
  auto *t = static_cast<TTempStat *>(const_cast<void *>(temp));
  const TStatColumn *c = static_cast<const TStatDat *>(data)->Column(long(t->index));
  fUnpack(c != nullptr && index < c->count ? c->nums[index] : 0, &t->x);
  t->y = t->x;
  return &t->x;
}

}  // namespace

long Get1VarLength(long column) {
  const TStatDat *d = CurrentSet();
  const TStatColumn *c = d != nullptr ? d->Column(column) : nullptr;
  return c != nullptr ? long(c->count) : 0;
}

long Get1VarColCount() {
  const TStatDat *d = CurrentSet();
  return d != nullptr ? d->ColumnCount() : 0;
}

long Get1VarMaxLen() {
  const TStatDat *d = CurrentSet();
  return d != nullptr ? long(d->LongestCount()) : 0;
}

const wchar_t *Get1VarColName(long column) {
  const TStatDat *d = CurrentSet();
  return d != nullptr ? d->ColumnName(column) : L"";
}

Errors Get1VarImportStat(TTempStat &temp, zqreal *mean, zqreal *sampleDev, zqreal *n) {
  const TStatDat *d = CurrentSet();
  if (d == nullptr) return ERInvalidInput;
  const long count = Get1VarLength(long(temp.index));
  if (count == 0) return ERInsufisantData;
  return sMean(&temp, d, unsigned(count), ColumnValue, nullptr, SModeX, nullptr, nullptr, mean, sampleDev, nullptr,
               nullptr, nullptr, nullptr, nullptr, n);
}
