// The one-variable app's columns as other apps import them: counts, names and the mean, sample
// deviation and count of a column. Each acts on the calculator's current app.
#include "apps/statistics/stat1_app.h"
#include "kit/data/stat_import.h"

namespace {

const TStatDat *CurrentSet() {
  const TStat1Data *d = TStat1Data::Current();
  return d != nullptr ? &d->numb.dat : nullptr;
}

}  // namespace

long Get1VarLength(long column) { return StatImport::Length(CurrentSet(), column); }
long Get1VarColCount() { return StatImport::ColCount(CurrentSet()); }
long Get1VarMaxLen() { return StatImport::MaxLen(CurrentSet()); }
const wchar_t *Get1VarColName(long column) { return StatImport::ColName(CurrentSet(), column); }
Errors Get1VarImportStat(TTempStat &temp, zqreal *mean, zqreal *sampleDev, zqreal *n) {
  return StatImport::ImportStat(CurrentSet(), temp, mean, sampleDev, n);
}
