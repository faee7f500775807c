// The two-variable app's columns as other apps import them: counts, names and the mean, sample
// deviation and count of a column. Each acts on the calculator's current app.
#include "apps/statistics/stat2_app.h"
#include "apps/statistics/stat_import.h"

namespace {

const TStatDat *CurrentSet() {
  const TStat2Data *d = TStat2Data::Current();
  return d != nullptr ? &d->numb.dat : nullptr;
}

}  // namespace

long Get2VarLength(long column) { return StatImport::Length(CurrentSet(), column); }
long Get2VarColCount() { return StatImport::ColCount(CurrentSet()); }
long Get2VarMaxLen() { return StatImport::MaxLen(CurrentSet()); }
const wchar_t *Get2VarColName(long column) { return StatImport::ColName(CurrentSet(), column); }
Errors Get2VarImportStat(TTempStat &temp, zqreal *mean, zqreal *sampleDev, zqreal *n) {
  return StatImport::ImportStat(CurrentSet(), temp, mean, sampleDev, n);
}
